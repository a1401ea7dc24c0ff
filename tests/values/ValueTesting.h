#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <quarlin/snmp/ber/ReadCursor.h>
#include <quarlin/snmp/values/SnmpValue.h>
#include "tests/fixtures/GuardedEncoding.h"

namespace quarlin::test {

// Encodes value with encode and with encodeToBuffer, checks that both write
// exactly encodedSize() octets and agree, and returns the octets.
inline std::vector<std::uint8_t> encodeChecked(const quarlin::snmp::SnmpValue& value) {
    const std::uint32_t size = value.encodedSize();
    const quarlin::test::GuardedEncoding encoded =
        quarlin::test::encodeGuarded([&](std::uint8_t*& cursor) { value.encode(cursor); }, size);
    EXPECT_EQ(encoded.advance, static_cast<std::ptrdiff_t>(size)) << value.getTypeName();
    EXPECT_TRUE(encoded.guardIntact) << value.getTypeName();

    const std::unique_ptr<std::uint8_t[]> buffer(value.encodeToBuffer());
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.get(), buffer.get() + size), encoded.octets) << value.getTypeName();
    return encoded.octets;
}

// Decodes a whole TLV the way the message decoder does: the tag octet is
// consumed first, then the class's decode constructor reads the rest.
template <typename Value>
std::unique_ptr<Value> decodeTlv(quarlin::snmp::ReadCursor& cursor) {
    cursor.readOctet();
    return std::make_unique<Value>(cursor);
}

template <typename Value>
std::unique_ptr<Value> decodeTlv(const std::vector<std::uint8_t>& tlv) {
    quarlin::snmp::ReadCursor cursor(tlv.data(), tlv.size());
    std::unique_ptr<Value> value = decodeTlv<Value>(cursor);
    EXPECT_FALSE(cursor.failed());
    EXPECT_EQ(cursor.remaining(), 0u);
    return value;
}

}  // namespace quarlin::test

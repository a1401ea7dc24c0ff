#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/values/SnmpValue.h>
#include "tests/fixtures/GuardedEncoding.h"

namespace quarlin::test {

// Encodes object (a value, binding, list or PDU) at a cursor, checks that the
// cursor moved by exactly size and nothing was written past it, and returns
// the octets.
template <typename Encode>
std::vector<std::uint8_t> encodeAdvancing(Encode encode, std::uint32_t size) {
    const quarlin::test::GuardedEncoding encoded = quarlin::test::encodeGuarded(encode, size);
    EXPECT_EQ(encoded.advance, static_cast<std::ptrdiff_t>(size)) << "cursor moved by what was written";
    EXPECT_TRUE(encoded.guardIntact) << "nothing written past the size";
    return encoded.octets;
}

// Encodes a message, checks that encode filled exactly encodedSize() octets
// and left the caller's cursor where it was, and returns the octets.
inline std::vector<std::uint8_t> encodeMessage(const quarlin::snmp::SnmpMessage& message) {
    const quarlin::test::GuardedEncoding encoded =
        quarlin::test::encodeGuarded([&](std::uint8_t*& cursor) { message.encode(cursor); }, message.encodedSize());
    EXPECT_EQ(encoded.advance, 0) << "the message's encode leaves the cursor alone";
    EXPECT_TRUE(encoded.guardIntact) << "nothing written past encodedSize()";
    return encoded.octets;
}

// A value that counts its deletions; encodes as NULL (05 00).
class CountedValue : public quarlin::snmp::SnmpValue {
public:
    explicit CountedValue(int& deletions) : SnmpValue(5, "Counted"), deletions_(deletions) {}
    ~CountedValue() override { ++deletions_; }
    void encode(std::uint8_t*& cursor) const override {
        *cursor++ = 5;
        *cursor++ = 0;
    }
    const char* toText() const override { return ""; }

private:
    int& deletions_;
};

}  // namespace quarlin::test

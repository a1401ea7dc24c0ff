/*
 * Checks that each value class's decode constructor fails its ReadCursor when the encoding is cut
 * short or declares a length above 65535, and still leaves a value that can be queried and
 * encoded. Each class in kClasses holds one valid TLV. encodingOf builds its octets, decodeAs has
 * the tag read before the class's decode constructor runs, and expectEmpty checks what a failed
 * decode leaves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <quarlin/snmp/values/IpAddressValue.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include <quarlin/snmp/values/OpaqueValue.h>
#include "tests/fixtures/Octets.h"
#include "tests/values/ValueTesting.h"

using quarlin::snmp::ReadCursor;
using quarlin::snmp::SnmpValue;
using quarlin::test::decodeTlv;
using quarlin::test::encodeChecked;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

struct ValueClass {
    const char* name;
    std::unique_ptr<SnmpValue> (*decode)(ReadCursor&);
    const char* tlv;
    // Octets 'A' appended to tlv, for contents too long to write out.
    std::size_t filler;
};

template <typename Value>
std::unique_ptr<SnmpValue> decodeAs(ReadCursor& cursor) {
    return decodeTlv<Value>(cursor);
}

// The String entry uses the long length form 81 7F, which means 127 content octets, and its filler
// supplies them.
const ValueClass kClasses[] = {
    {"Integer", decodeAs<quarlin::snmp::IntegerValue>, "02 02 FF 38", 0},
    {"Counter", decodeAs<quarlin::snmp::CounterValue>, "41 05 00 FF FF FF FF", 0},
    {"Gauge", decodeAs<quarlin::snmp::GaugeValue>, "42 03 01 02 03", 0},
    {"TimeTicks", decodeAs<quarlin::snmp::TimeTicksValue>, "43 04 B2 D0 5E 00", 0},
    {"Counter64", decodeAs<quarlin::snmp::Counter64Value>, "46 05 01 00 00 00 00", 0},
    {"OID", decodeAs<quarlin::snmp::OidValue>, "06 08 2B 06 01 02 01 01 01 00", 0},
    {"String", decodeAs<quarlin::snmp::OctetStringValue>, "04 81 7F", 127},
    {"IpAddress", decodeAs<quarlin::snmp::IpAddressValue>, "40 04 C0 A8 01 0A", 0},
    {"Opaque", decodeAs<quarlin::snmp::OpaqueValue>, "44 03 41 09 42", 0},
};

std::vector<std::uint8_t> encodingOf(const ValueClass& c) {
    std::vector<std::uint8_t> tlv = hex(c.tlv);
    // Appends filler octets after the written TLV: String gives 3 header octets plus 127 'A'
    // octets, 130 in all.
    tlv.resize(tlv.size() + c.filler, 'A');
    return tlv;
}

// A value whose decode failed must still be safe to query and encode.
void expectEmpty(const SnmpValue& value) {
    EXPECT_EQ(value.getContentLength(), 0);
    // Two octets: the tag plus a zero length octet.
    EXPECT_EQ(encodeChecked(value).size(), 2u);
    EXPECT_NE(value.toText(), nullptr);
}

TEST(ValueDecode, EveryTruncationOfAValidEncodingFailsTheCursorCleanly) {
    for (const ValueClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> tlv = encodingOf(c);

        {
            ReadCursor cursor(tlv.data(), tlv.size());
            const std::unique_ptr<SnmpValue> value = c.decode(cursor);
            ASSERT_FALSE(cursor.failed());
            EXPECT_EQ(cursor.remaining(), 0u);
            EXPECT_EQ(toHex(encodeChecked(*value)), toHex(tlv.data(), tlv.size()));
            EXPECT_EQ(value->toText(), value->toText());
        }
        // Runs from zero octets, where even the tag read fails, up to one short of the whole
        // encoding.
        for (std::size_t size = 0; size < tlv.size(); ++size) {
            SCOPED_TRACE(size);
            // An exact-size copy, so that a read past the data is caught.
            const std::vector<std::uint8_t> truncated(tlv.begin(), tlv.begin() + static_cast<std::ptrdiff_t>(size));
            ReadCursor cursor(truncated.data(), truncated.size());
            const std::unique_ptr<SnmpValue> value = c.decode(cursor);
            EXPECT_TRUE(cursor.failed());
            expectEmpty(*value);
        }
    }
}

TEST(ValueDecode, LengthAbove65535FailsTheCursorEvenWhenTheDataHoldsIt) {
    for (const ValueClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> tlv = encodingOf(c);
        // Keeps only the tag octet, then adds the long length form 83 01 00 01: three length
        // octets giving 0x010001 = 65537.
        tlv.resize(1);
        const std::vector<std::uint8_t> length = hex("83 01 00 01");
        tlv.insert(tlv.end(), length.begin(), length.end());
        // Supplies all 65537 content octets, so the failure can only come from the length limit
        // and not from running out of data.
        tlv.resize(tlv.size() + 0x10001, 0x01);

        ReadCursor cursor(tlv.data(), tlv.size());
        const std::unique_ptr<SnmpValue> value = c.decode(cursor);
        EXPECT_TRUE(cursor.failed());
        expectEmpty(*value);
    }
}

}  // namespace

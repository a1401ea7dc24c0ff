/*
 * Tests the numeric SNMP values. IntegerValue must encode in the fewest two's-complement octets
 * and decode back. TimeTicks, Gauge and Counter values decode from contents of any length and
 * re-encode with the length received. Counter64Value holds an unsigned value. Each case checks
 * getValue, the decimal toText and the encoding, through the shared encodeChecked and decodeTlv
 * helpers.
 */
#include <quarlin/snmp/values/NumericValues.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tests/fixtures/Octets.h"
#include "tests/values/ValueTesting.h"

using quarlin::snmp::NumericValue;
using quarlin::test::decodeTlv;
using quarlin::test::encodeChecked;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

TEST(IntegerValue, EncodesWithFewestTwosComplementOctetsAndDecodesBack) {
    struct Case {
        std::int32_t number;
        const char* encoding;
    };
    // An octet is added wherever the top bit would flip the sign: 127 fits in 7F, but 128 needs a
    // leading 00 so it does not read as -128; likewise -128 is 80 but -129 needs FF 7F.
    const Case cases[] = {
        {0, "02 01 00"},
        {123, "02 01 7B"},
        {127, "02 01 7F"},
        {128, "02 02 00 80"},
        {255, "02 02 00 FF"},
        {256, "02 02 01 00"},
        {32768, "02 03 00 80 00"},
        {1 << 23, "02 04 00 80 00 00"},
        {std::numeric_limits<std::int32_t>::max(), "02 04 7F FF FF FF"},
        {-1, "02 01 FF"},
        {-128, "02 01 80"},
        {-129, "02 02 FF 7F"},
        {-200, "02 02 FF 38"},
        {-(1 << 23), "02 03 80 00 00"},
        {std::numeric_limits<std::int32_t>::min(), "02 04 80 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const quarlin::snmp::IntegerValue value(c.number);
        EXPECT_EQ(value.getValue(), c.number);
        EXPECT_EQ(toHex(encodeChecked(value)), toHex(hex(c.encoding)));
        EXPECT_STREQ(value.toText(), std::to_string(c.number).c_str());
        EXPECT_STREQ(value.getTypeName(), "Integer");

        EXPECT_EQ(decodeTlv<quarlin::snmp::IntegerValue>(hex(c.encoding))->getValue(), c.number);
    }
}

TEST(TimeTicksValue, NumberOf2To31AndMoreShowsAsNegative) {
    // 3000000000 is 0xB2D05E00; as std::int32_t it is 3000000000 - 2^32 = -1294967296, which the
    // text shows, while the encoding keeps all four octets.
    const quarlin::snmp::TimeTicksValue value(static_cast<std::int32_t>(3000000000u));
    EXPECT_EQ(toHex(encodeChecked(value)), "43 04 B2 D0 5E 00");
    EXPECT_STREQ(value.toText(), "-1294967296");
    EXPECT_STREQ(value.getTypeName(), "TimeTick");
}

TEST(NumericValue, SetValueReplacesAnEarlierText) {
    quarlin::snmp::IntegerValue value(5);
    EXPECT_STREQ(value.toText(), "5");
    // setValue must rebuild the text rather than keep the "5" produced by the earlier toText.
    value.setValue(-200);
    EXPECT_STREQ(value.toText(), "-200");
    EXPECT_EQ(toHex(encodeChecked(value)), "02 02 FF 38");
}

template <typename Value>
std::unique_ptr<NumericValue> decode32(const std::vector<std::uint8_t>& tlv) {
    return decodeTlv<Value>(tlv);
}

TEST(NumericValue, DecodesEveryClassAndReencodesWithTheReceivedLength) {
    struct Case {
        const char* name;
        std::unique_ptr<NumericValue> (*decode)(const std::vector<std::uint8_t>&);
        const char* tlv;
        std::int32_t value;
        const char* text;
        const char* reencoded;
    };
    // A decoded value keeps its received length: the non-minimal 02 03 00 00 05 comes back
    // unchanged. Only the last four content octets make the value, so 12 34 80 00 00 01 reads
    // 0x80000001, INT32_MIN + 1, and re-encodes in six octets with zeros in front. The long-form
    // length 81 01 comes back in short form, and empty content reads as 0.
    const Case cases[] = {
        {"integer -200", decode32<quarlin::snmp::IntegerValue>, "02 02 FF 38", -200, "-200", "02 02 FF 38"},
        {"integer 128", decode32<quarlin::snmp::IntegerValue>, "02 02 00 80", 128, "128", "02 02 00 80"},
        {"integer -128", decode32<quarlin::snmp::IntegerValue>, "02 01 80", -128, "-128", "02 01 80"},
        {"non-minimal integer", decode32<quarlin::snmp::IntegerValue>, "02 03 00 00 05", 5, "5", "02 03 00 00 05"},
        {"timeticks three octets", decode32<quarlin::snmp::TimeTicksValue>, "43 03 FF FF FF", -1, "-1",
         "43 03 FF FF FF"},
        {"gauge four octets keeps bits", decode32<quarlin::snmp::GaugeValue>, "42 04 FF FF FF FE", -2, "-2",
         "42 04 FF FF FF FE"},
        {"gauge empty", decode32<quarlin::snmp::GaugeValue>, "42 00", 0, "0", "42 00"},
        {"counter unsigned five octets", decode32<quarlin::snmp::CounterValue>, "41 05 00 FF FF FF FF", -1, "-1",
         "41 05 00 FF FF FF FF"},
        {"counter six octets keeps last four", decode32<quarlin::snmp::CounterValue>, "41 06 12 34 80 00 00 01",
         std::numeric_limits<std::int32_t>::min() + 1, "-2147483647", "41 06 00 00 80 00 00 01"},
        {"long form length", decode32<quarlin::snmp::CounterValue>, "41 81 01 07", 7, "7", "41 01 07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<NumericValue> value = c.decode(hex(c.tlv));
        EXPECT_EQ(value->getValue(), c.value);
        EXPECT_STREQ(value->toText(), c.text);
        EXPECT_EQ(toHex(encodeChecked(*value)), toHex(hex(c.reencoded)));
    }
}

TEST(Counter64Value, DecodesUnsignedAndReencodesWithTheReceivedLength) {
    struct Case {
        const char* tlv;
        std::uint64_t value;
        const char* text;
        const char* reencoded;
    };
    // Only the last eight content octets count: the ten-octet case drops 12 34, keeps 42 and
    // re-encodes in ten octets with the first two zeroed. The nine-octet case, 00 before eight FF,
    // is the full unsigned maximum.
    const Case cases[] = {
        {"46 05 01 00 00 00 00", std::uint64_t{1} << 32, "4294967296", "46 05 01 00 00 00 00"},
        {"46 01 C8", 200, "200", "46 01 C8"},
        {"46 00", 0, "0", "46 00"},
        {"46 09 00 FF FF FF FF FF FF FF FF", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615",
         "46 09 00 FF FF FF FF FF FF FF FF"},
        {"46 0A 12 34 00 00 00 00 00 00 00 2A", 42, "42", "46 0A 00 00 00 00 00 00 00 00 00 2A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tlv);
        const auto value = decodeTlv<quarlin::snmp::Counter64Value>(hex(c.tlv));
        EXPECT_EQ(value->getValue(), c.value);
        EXPECT_STREQ(value->toText(), c.text);
        EXPECT_STREQ(value->getTypeName(), "Counter64");
        EXPECT_EQ(toHex(encodeChecked(*value)), toHex(hex(c.reencoded)));
    }
}

TEST(Counter64Value, SetValueUsesSignificantOctetsOnly) {
    struct Case {
        std::uint64_t number;
        const char* encoding;
        const char* text;
    };
    // setValue drops the received length and writes only the significant octets, unsigned: 1 << 63
    // and the maximum take eight octets with no leading 00, and 0 still takes one octet.
    const Case cases[] = {
        {0, "46 01 00", "0"},
        {200, "46 01 C8", "200"},
        {65536, "46 03 01 00 00", "65536"},
        {std::uint64_t{1} << 63, "46 08 80 00 00 00 00 00 00 00", "9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "46 08 FF FF FF FF FF FF FF FF", "18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a decoded 7, so setValue must replace both the value and the earlier text.
        auto value = decodeTlv<quarlin::snmp::Counter64Value>(hex("46 01 07"));
        EXPECT_STREQ(value->toText(), "7");
        value->setValue(c.number);
        EXPECT_EQ(value->getValue(), c.number);
        EXPECT_EQ(toHex(encodeChecked(*value)), toHex(hex(c.encoding)));
        EXPECT_STREQ(value->toText(), c.text);
    }
}

}  // namespace

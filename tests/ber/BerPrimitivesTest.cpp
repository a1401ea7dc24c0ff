/*
 * Checks the BER length, tag-number and unsigned-integer primitives against hand-written octet
 * tables. Writers run through written(), which gives writeLength a pointer that it advances and
 * keeps only the octets before that pointer. Readers get a ReadCursor over hex() text and are
 * judged by their output, by offset() or remaining(), and by failed(). Failure cases expect the
 * output zeroed and the cursor left at or near its start.
 */
#include "snmp/ber/BerPrimitives.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/fixtures/Octets.h"

using quarlin::snmp::ReadCursor;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

// Eight octets are more than the longest form needs: 0xFFFFFFFF takes 84 plus four octets. The
// vector runs from the buffer start to wherever writeLength left the cursor, so its size is the
// count of octets written.
std::vector<std::uint8_t> written(std::uint32_t n) {
    std::array<std::uint8_t, 8> buffer{};
    std::uint8_t* cursor = buffer.data();
    quarlin::snmp::writeLength(cursor, n);
    return {buffer.data(), cursor};
}

TEST(WriteLength, WritesShortFormUpTo126AndLongFormFrom127) {
    struct Case {
        std::uint32_t n;
        const char* octets;
    };
    // The pairs sit on each point where the form changes. 126 still fits in one octet, 127 takes
    // 81 and one octet, 256 needs two content octets, and 65536 needs three. The leading octet of
    // a long form is 80 plus the count of octets that follow it.
    const Case cases[] = {
        {0, "00"},
        {126, "7E"},
        {127, "81 7F"},
        {128, "81 80"},
        {255, "81 FF"},
        {256, "82 01 00"},
        {65535, "82 FF FF"},
        {65536, "83 01 00 00"},
        {1u << 24, "84 01 00 00 00"},
        {0xFFFFFFFFu, "84 FF FF FF FF"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> octets = written(c.n);
        EXPECT_EQ(toHex(octets), toHex(hex(c.octets))) << "length " << c.n;
        // lengthFieldSize must agree with what writeLength actually emits, so a size computed
        // ahead of writing matches the octets written; for 65535 both are 3.
        EXPECT_EQ(octets.size(), quarlin::snmp::lengthFieldSize(c.n)) << "length " << c.n;
    }
}

TEST(LengthFieldSize, FollowsTheSizeRule) {
    struct Case {
        std::uint32_t n;
        std::uint32_t size;
    };
    // (1<<24)-1 is the largest length with three content octets, so 4 in all. 1<<24 needs a fourth
    // content octet, so 5.
    const Case cases[] = {{0, 1},        {126, 1},        {127, 2},   {255, 2},
                          {256, 3},      {65535, 3},      {65536, 4}, {(1u << 24) - 1, 4},
                          {1u << 24, 5}, {0xFFFFFFFFu, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(quarlin::snmp::lengthFieldSize(c.n), c.size) << "length " << c.n;
    }
}

TEST(WriteLength, ReadsBackEveryLengthAcrossTheOctetBoundaries) {
    std::vector<std::uint32_t> lengths;
    // Every length up to 70000 crosses the boundaries at 127, 256 and 65536. Beyond that, only
    // each power of two from 2^17 to 2^31 and its two neighbours are tried, which covers the step
    // to four content octets at 2^24.
    for (std::uint32_t n = 0; n <= 70000; ++n) lengths.push_back(n);
    for (std::uint32_t bit = 17; bit < 32; ++bit) {
        const std::uint32_t power = 1u << bit;
        lengths.insert(lengths.end(), {power - 1, power, power + 1});
    }
    lengths.push_back(0x7FFFFFFFu);
    for (std::uint32_t n : lengths) {
        const std::vector<std::uint8_t> octets = written(n);
        ReadCursor cursor(octets.data(), octets.size());
        std::uint32_t length = 0;
        quarlin::snmp::readLength(cursor, length);
        ASSERT_FALSE(cursor.failed()) << "length " << n;
        ASSERT_EQ(length, n);
        // A remaining count of 0 shows that readLength consumes exactly the octets writeLength
        // produced, no more and no fewer.
        ASSERT_EQ(cursor.remaining(), 0u) << "length " << n;
    }
}

TEST(ReadLength, AcceptsShortAndLongFormsIncludingNonMinimalOnes) {
    struct Case {
        const char* octets;
        std::uint32_t length;
        std::size_t consumed;
    };
    // Non-minimal forms are read as given. "82 00 32" yields 0x32 although one octet would do. "85
    // 01 02 03 04 05" has five length octets and keeps only the low 32 bits: the leading 01 shifts
    // out, giving 0x02030405.
    const Case cases[] = {
        {"05", 5, 1},
        {"7F", 127, 1},
        {"81 05", 5, 2},
        {"82 01 00", 256, 3},
        {"82 00 32", 0x32, 3},
        {"85 01 02 03 04 05", 0x02030405, 6},
        {"84 FF FF FF FF", 0xFFFFFFFFu, 5},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> octets = hex(c.octets);
        ReadCursor cursor(octets.data(), octets.size());
        std::uint32_t length = 0;
        quarlin::snmp::readLength(cursor, length);
        EXPECT_FALSE(cursor.failed()) << c.octets;
        EXPECT_EQ(length, c.length) << c.octets;
        EXPECT_EQ(cursor.offset(), c.consumed) << c.octets;
    }
}

TEST(ReadLength, FailsOnMalformedOrTruncatedLengths) {
    const char* const cases[] = {
        "",             // nothing at all
        "80",           // indefinite form
        "80 00 00",     // indefinite form followed by data
        "81",           // long form with its octet missing
        "82 01",        // long form cut short
        "84 00 00 00",  // four length octets announced, three present
        "FF 01 02",     // 127 length octets announced
    };
    for (const char* c : cases) {
        const std::vector<std::uint8_t> octets = hex(c);
        ReadCursor cursor(octets.data(), octets.size());
        // The preset 99 shows that a failing read overwrites the output with 0 rather than leaving
        // it untouched.
        std::uint32_t length = 99;
        quarlin::snmp::readLength(cursor, length);
        EXPECT_TRUE(cursor.failed()) << '"' << c << '"';
        EXPECT_EQ(length, 0u) << '"' << c << '"';
        EXPECT_LE(cursor.offset(), 1u) << "a failed length consumes at most its first octet: " << c;
    }
}

TEST(ReadTagNumber, YieldsTheIdentifierOctetAndConsumesOne) {
    struct Case {
        std::uint8_t octet;
        std::uint32_t number;
    };
    // Octets with bit 7 set yield the whole octet, so they never match an
    // expected universal or application tag.
    const Case cases[] = {{0x02, 2},   {0x30, 48},   {0x40, 64},   {0x43, 67},   {0x46, 70},
                          {0x7F, 127}, {0x82, 0x82}, {0xA2, 0xA2}, {0xC4, 0xC4}, {0xFF, 0xFF}};
    for (const Case& c : cases) {
        // The trailing 0x01 gives the reader a following octet that it must leave alone, so an
        // offset of 1 shows exactly one identifier octet is taken.
        const std::uint8_t octets[] = {c.octet, 0x01};
        ReadCursor cursor(octets, sizeof octets);
        std::uint32_t number = 0;
        quarlin::snmp::readTagNumber(cursor, number);
        EXPECT_EQ(number, c.number) << "octet " << int{c.octet};
        EXPECT_EQ(cursor.offset(), 1u);
        EXPECT_FALSE(cursor.failed());
    }
}

TEST(ReadTagNumber, FailsAtTheEnd) {
    ReadCursor cursor(nullptr, 0);
    // The preset 7 shows that reading from an empty cursor zeroes the number as well as marking
    // the cursor failed.
    std::uint32_t number = 7;
    quarlin::snmp::readTagNumber(cursor, number);
    EXPECT_TRUE(cursor.failed());
    EXPECT_EQ(number, 0u);
}

TEST(ReadUnsigned, ReadsMostSignificantFirstWithoutSignExtension) {
    struct Case {
        const char* octets;
        std::uint32_t count;
        std::uint32_t number;
    };
    // "FF 38" shows there is no sign extension: the high octet counts as 255, giving 65336 rather
    // than a negative value. With five octets the first one shifts out of 32 bits. A count of 0
    // reads nothing and yields 0.
    const Case cases[] = {
        {"05", 1, 5},
        {"FF 38", 2, 255 * 256 + 56},
        {"AA BB CC DD", 4, 0xAABBCCDDu},
        {"01 02 03 04 05", 5, 0x02030405u},
        {"01 02", 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> octets = hex(c.octets);
        ReadCursor cursor(octets.data(), octets.size());
        EXPECT_EQ(quarlin::snmp::readUnsigned(cursor, c.count), c.number) << c.octets;
        EXPECT_EQ(cursor.offset(), c.count) << c.octets;
        EXPECT_FALSE(cursor.failed()) << c.octets;
    }
}

TEST(ReadUnsigned, FailsWithoutConsumingWhenTheContentIsCutShort) {
    const std::vector<std::uint8_t> octets = hex("01 02 03");
    ReadCursor cursor(octets.data(), octets.size());
    // Asking for 4 octets when 3 remain consumes none of them. The read after it shows the failure
    // is sticky: even a one-octet read now gives 0.
    EXPECT_EQ(quarlin::snmp::readUnsigned(cursor, 4), 0u);
    EXPECT_TRUE(cursor.failed());
    EXPECT_EQ(cursor.offset(), 0u);
    EXPECT_EQ(quarlin::snmp::readUnsigned(cursor, 1), 0u) << "a failed cursor reads nothing more";
}

}  // namespace

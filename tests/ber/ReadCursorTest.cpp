/*
 * Checks ReadCursor's bounds and its sticky failure. Once a read asks for more than remains, or
 * fail is called, every later read returns 0 or nullptr and consumes nothing, while failure()
 * keeps the reason.
 */
#include <quarlin/snmp/ber/ReadCursor.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ReadCursor, ReadsUpToTheEndThenFailsStickily) {
    const std::uint8_t octets[] = {0x30, 0x02, 0x05, 0x00};
    quarlin::snmp::ReadCursor cursor(octets, sizeof octets);

    EXPECT_EQ(cursor.readOctet(), 0x30);
    EXPECT_EQ(cursor.take(2), octets + 1);
    EXPECT_EQ(cursor.remaining(), 1u);
    EXPECT_EQ(cursor.take(2), nullptr) << "two octets asked, one left";
    EXPECT_EQ(cursor.failure(), quarlin::snmp::ReadFailure::PastEnd);
    EXPECT_EQ(cursor.offset(), 3u) << "a failed read consumes nothing";
    // After a failure, remaining() reports 0 even though one octet is still unread, so the cursor
    // looks exhausted to any later reader.
    EXPECT_EQ(cursor.remaining(), 0u);
    EXPECT_EQ(cursor.readOctet(), 0) << "the octet that is left is not read after a failure";
    EXPECT_EQ(cursor.offset(), 3u);
}

TEST(ReadCursor, TakesExactlyWhatRemainsAndNothingOfEmptyData) {
    const std::uint8_t octets[] = {1, 2};
    quarlin::snmp::ReadCursor whole(octets, sizeof octets);
    EXPECT_EQ(whole.take(2), octets);
    // take(0) at the very end yields the end pointer rather than nullptr.
    EXPECT_EQ(whole.take(0), octets + 2) << "taking nothing at the end is not a failure";
    EXPECT_FALSE(whole.failed());

    // A cursor over a null pointer with size 0 is valid; only reading from it fails.
    quarlin::snmp::ReadCursor empty(nullptr, 0);
    EXPECT_EQ(empty.readOctet(), 0);
    EXPECT_TRUE(empty.failed());
}

TEST(ReadCursor, FailCanBeSetByADecoderThatFindsMalformedDataAndKeepsTheFirstReason) {
    const std::uint8_t octets[] = {1, 2};
    quarlin::snmp::ReadCursor cursor(octets, sizeof octets);
    EXPECT_EQ(cursor.failure(), quarlin::snmp::ReadFailure::None);
    // fail marks the cursor without any read having run out, and reads stop from then on.
    cursor.fail(quarlin::snmp::ReadFailure::IndefiniteLength);
    EXPECT_EQ(cursor.readOctet(), 0);
    EXPECT_EQ(cursor.offset(), 0u);
    EXPECT_EQ(cursor.failure(), quarlin::snmp::ReadFailure::IndefiniteLength)
        << "the read past the failure keeps the reason";
}

}  // namespace

/*
 * Encodes and decodes object identifier arcs. The first two arcs are packed into one octet. Each
 * later arc is written as base-128 groups, highest group first, with the top bit set on every
 * group but the last; readSubId reverses this by reading until a group without that bit.
 */
#include "snmp/ber/SubIdentifiers.h"

namespace quarlin::snmp {

namespace {

constexpr std::uint8_t kMoreFollows = 0x80;
constexpr std::uint8_t kGroupBits = 0x7F;

}  // namespace

void writeFirstArcs(std::uint8_t*& cursor, std::int32_t x, std::int32_t y) noexcept {
    // Unsigned arithmetic: the sum wraps instead of overflowing, and only its
    // low eight bits are kept anyway.
    const std::uint32_t sum = static_cast<std::uint32_t>(x) * 40u + static_cast<std::uint32_t>(y);
    *cursor++ = static_cast<std::uint8_t>(sum);
}

void readFirstArcs(ReadCursor& cursor, std::uint16_t& x, std::uint16_t& y) noexcept {
    const std::uint8_t first = cursor.readOctet();
    // Octet 43 gives (1, 3) and octet 200 gives (2, 120), since every octet of 80 or more falls to
    // the third root.
    x = static_cast<std::uint16_t>(first < 40 ? 0 : (first < 80 ? 1 : 2));
    y = static_cast<std::uint16_t>(first - x * 40);
}

void writeSubId(std::uint8_t* destination, std::uint32_t value, std::uint32_t& count) noexcept {
    std::uint32_t groups = 1;
    // Counts 7-bit groups, at most five, which is enough for 32 bits. 300 needs two groups because
    // 300 >> 7 = 2 and 300 >> 14 = 0.
    while (groups < 5 && (value >> (7 * groups)) != 0) {
        ++groups;
    }
    for (std::uint32_t i = groups; i > 1; --i) {
        *destination++ = static_cast<std::uint8_t>(((value >> (7 * (i - 1))) & kGroupBits) | kMoreFollows);
    }
    *destination = static_cast<std::uint8_t>(value & kGroupBits);
    // The count lets the caller advance its own cursor; for 300 the octets are 82 2C and count is
    // 2.
    count = groups;
}

void readSubId(ReadCursor& cursor, std::uint32_t& value) noexcept {
    std::uint32_t number = 0;
    std::uint8_t octet = 0;
    do {
        octet = cursor.readOctet();
        // Each step shifts left by 7, so an over-long sub-identifier keeps only its low 32 bits.
        number = (number << 7) | (octet & kGroupBits);
    } while ((octet & kMoreFollows) != 0);
    // On a failed cursor readOctet returns 0, which ends the loop, and the value is then reported
    // as 0.
    value = cursor.failed() ? 0 : number;
}

}  // namespace quarlin::snmp

#pragma once

#include <cstdint>

#include <quarlin/snmp/ber/ReadCursor.h>

namespace quarlin::snmp {

// Object identifier arcs, defined here so that the loops over an identifier's
// arcs compile them in place.

namespace ber {

constexpr std::uint8_t kMoreFollows = 0x80;
constexpr std::uint8_t kGroupBits = 0x7F;

}  // namespace ber

// Writes the first two arcs as the single octet (x*40 + y) mod 256.
inline void writeFirstArcs(std::uint8_t*& cursor, std::int32_t x, std::int32_t y) noexcept {
    // Unsigned arithmetic: the sum wraps instead of overflowing, and only its
    // low eight bits are kept anyway.
    const std::uint32_t sum = static_cast<std::uint32_t>(x) * 40u + static_cast<std::uint32_t>(y);
    *cursor++ = static_cast<std::uint8_t>(sum);
}

// Reads the first octet back as two arcs: below 40 gives (0, b), below 80
// (1, b - 40), else (2, b - 80).
inline void readFirstArcs(ReadCursor& cursor, std::uint16_t& x, std::uint16_t& y) noexcept {
    const std::uint8_t first = cursor.readOctet();
    x = static_cast<std::uint16_t>(first < 40 ? 0 : (first < 80 ? 1 : 2));
    y = static_cast<std::uint16_t>(first - x * 40);
}

// Writes one base-128 sub-identifier (1 to 5 octets) at destination and
// reports its length through count; moves nothing.
inline void writeSubId(std::uint8_t* destination, std::uint32_t value, std::uint32_t& count) noexcept {
    // Most arcs take one octet.
    if (value <= ber::kGroupBits) {
        *destination = static_cast<std::uint8_t>(value);
        count = 1;
        return;
    }
    std::uint32_t groups = 2;
    while (groups < 5 && (value >> (7 * groups)) != 0) {
        ++groups;
    }
    for (std::uint32_t i = groups; i > 1; --i) {
        *destination++ = static_cast<std::uint8_t>(((value >> (7 * (i - 1))) & ber::kGroupBits) | ber::kMoreFollows);
    }
    *destination = static_cast<std::uint8_t>(value & ber::kGroupBits);
    count = groups;
}

// Reads one sub-identifier; of more than five octets the low 32 bits count.
// A sub-identifier that does not end before the end of the data fails the cursor.
inline void readSubId(ReadCursor& cursor, std::uint32_t& value) noexcept {
    std::uint32_t number = 0;
    std::uint8_t octet = 0;
    do {
        octet = cursor.readOctet();
        number = (number << 7) | (octet & ber::kGroupBits);
    } while ((octet & ber::kMoreFollows) != 0);
    value = cursor.failed() ? 0 : number;
}

}  // namespace quarlin::snmp

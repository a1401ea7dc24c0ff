#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <quarlin/snmp/ber/ReadCursor.h>

namespace quarlin::snmp {

// The primitives of every encode and decode, defined here so that each use
// compiles in place: a call across files would cost more than their work.

namespace ber {

constexpr std::uint32_t kLongestShortForm = 126;
constexpr std::uint8_t kLongFormFlag = 0x80;

// Octets of n without leading zero octets, at least one.
constexpr std::uint32_t significantOctets(std::uint32_t n) noexcept {
    std::uint32_t k = 1;
    while (k < 4 && (n >> (8 * k)) != 0) ++k;
    return k;
}

}  // namespace ber

// The long form of writeLength, for n of 127 and more: 0x80 + k and the k
// significant octets of n. Not inline: rare, and it would make every encode
// that writes a length too large to be compiled into its callers.
void writeLongLength(std::uint8_t*& cursor, std::uint32_t n) noexcept;

// Definite lengths: one octet up to 126, else 0x80 + k and the k significant
// octets of n. 127 is written in long form (81 7F).
inline void writeLength(std::uint8_t*& cursor, std::uint32_t n) noexcept {
    if (n <= ber::kLongestShortForm) {
        *cursor++ = static_cast<std::uint8_t>(n);
    } else {
        writeLongLength(cursor, n);
    }
}

// Octets that writeLength writes for n: 1 to 5. A TLV with c content octets
// takes 1 + lengthFieldSize(c) + c octets.
constexpr std::uint32_t lengthFieldSize(std::uint32_t n) noexcept {
    return n <= ber::kLongestShortForm ? 1 : 1 + ber::significantOctets(n);
}

// 1 + lengthFieldSize(content) + content: the size of a whole TLV.
constexpr std::uint32_t tlvSize(std::uint32_t content) noexcept { return 1 + lengthFieldSize(content) + content; }

// Reads n content octets as an unsigned number, most significant first; of
// more than four octets the last four count. Not sign-extended.
inline std::uint32_t readUnsigned(ReadCursor& cursor, std::uint32_t n) noexcept {
    const std::uint8_t* octets = cursor.take(n);
    if (octets == nullptr) {
        return 0;
    }
    std::uint32_t number = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        number = (number << 8) | octets[i];
    }
    return number;
}

// Reads a short or long form length. Of more than four length octets only the
// last four count. The indefinite form 0x80 is malformed: the cursor fails.
inline void readLength(ReadCursor& cursor, std::uint32_t& length) noexcept {
    const std::uint8_t first = cursor.readOctet();
    if ((first & ber::kLongFormFlag) == 0) {
        length = first;
        return;
    }
    const std::uint32_t k = first & 0x7Fu;
    if (k == 0) {
        cursor.fail(ReadFailure::IndefiniteLength);
        length = 0;
        return;
    }
    length = readUnsigned(cursor, k);
}

namespace ber {

// Copies a run of Word to 2 * Word octets as two words, the second ending
// where the run ends (they overlap for a run shorter than two words).
template <typename Word>
void copyAsTwoWords(std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept {
    Word first{};
    Word last{};
    std::memcpy(&first, source, sizeof first);
    std::memcpy(&last, source + count - sizeof last, sizeof last);
    std::memcpy(destination, &first, sizeof first);
    std::memcpy(destination + count - sizeof last, &last, sizeof last);
}

}  // namespace ber

// Copies count octets between buffers that do not overlap. The short runs
// that make up nearly all of a message (communities, identifiers, numbers)
// are copied in a few moves instead of a call of the C library.
inline void copyOctets(std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept {
    if (count > 2 * sizeof(std::uint64_t)) {
        std::memcpy(destination, source, count);
    } else if (count >= sizeof(std::uint64_t)) {
        ber::copyAsTwoWords<std::uint64_t>(destination, source, count);
    } else if (count >= sizeof(std::uint32_t)) {
        ber::copyAsTwoWords<std::uint32_t>(destination, source, count);
    } else if (count > 0) {
        // One to three octets: the first, the middle and the last.
        destination[0] = source[0];
        destination[count / 2] = source[count / 2];
        destination[count - 1] = source[count - 1];
    }
}

// Reads one identifier octet. An octet with bit 7 clear yields itself; one
// with bit 7 set (context or private class) yields the whole octet, 128 or
// more, so it never equals a universal or application tag.
inline void readTagNumber(ReadCursor& cursor, std::uint32_t& number) noexcept { number = cursor.readOctet(); }

}  // namespace quarlin::snmp

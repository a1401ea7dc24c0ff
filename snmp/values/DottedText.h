#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarlin::snmp {

namespace dotted {

// Blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool isDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace dotted

// Reads the next non-empty piece of a dotted text such as "1.3.6.1" and
// advances text past it. Empty pieces (leading, trailing or doubled dots) are
// skipped. A piece converts like atoi: leading white space and a sign are
// accepted, conversion stops at the first character that is not a digit, no
// leading digit gives 0, and the number is taken modulo 2^32 (so "-1" gives
// 4294967295). Returns false, leaving number alone, when no piece is left.
//
// Splitting this way keeps no state between calls, unlike strtok, so texts
// may be split on any thread. Defined here: identifiers built from text read
// every arc through it.
inline bool readDottedNumber(const char*& text, std::uint32_t& number) noexcept {
    const char* c = text;
    while (*c == '.') ++c;
    // Nearly every piece is digits alone: they are read first, with nothing
    // else to look at.
    std::uint32_t magnitude = static_cast<unsigned char>(*c - '0');
    if (magnitude <= 9) {
        for (++c; dotted::isDigit(*c); ++c) {
            magnitude = magnitude * 10u + static_cast<std::uint32_t>(*c - '0');
        }
        number = magnitude;
    } else {
        if (*c == '\0') {
            text = c;
            return false;
        }
        while (dotted::isSpace(*c)) ++c;
        const bool negative = *c == '-';
        if (*c == '-' || *c == '+') {
            ++c;
        }
        magnitude = 0;
        for (; dotted::isDigit(*c); ++c) {
            magnitude = magnitude * 10u + static_cast<std::uint32_t>(*c - '0');
        }
        number = negative ? 0u - magnitude : magnitude;
    }
    // What was read up to c holds no dot and no terminator.
    while (*c != '.' && *c != '\0') ++c;
    text = c;
    return true;
}

// The one decimal formatter of the library: numbers, identifier arcs and
// address octets, 64-bit counters. Unsigned, without leading zeros.
void appendDecimal(std::string& text, std::uint64_t number);
// Signed: a minus sign first for a negative number.
void appendSignedDecimal(std::string& text, std::int32_t number);

// The octets in decimal joined by dots, however many there are: "10.0.0.1".
std::string dottedOctets(const std::uint8_t* octets, std::size_t count);

}  // namespace quarlin::snmp

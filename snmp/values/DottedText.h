#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarlin::snmp {

// Reads the next non-empty piece of a dotted text such as "1.3.6.1" and
// advances text past it. Empty pieces (leading, trailing or doubled dots) are
// skipped. A piece converts like atoi: leading white space and a sign are
// accepted, conversion stops at the first character that is not a digit, no
// leading digit gives 0, and the number is taken modulo 2^32 (so "-1" gives
// 4294967295). Returns false, leaving number alone, when no piece is left.
//
// Splitting this way keeps no state between calls, unlike strtok, so texts
// may be split on any thread.
bool readDottedNumber(const char*& text, std::uint32_t& number) noexcept;

// The one decimal formatter of the library: numbers, identifier arcs and
// address octets, 64-bit counters. Unsigned, without leading zeros.
void appendDecimal(std::string& text, std::uint64_t number);
// Signed: a minus sign first for a negative number.
void appendSignedDecimal(std::string& text, std::int32_t number);

// The octets in decimal joined by dots, however many there are: "10.0.0.1".
std::string dottedOctets(const std::uint8_t* octets, std::size_t count);

}  // namespace quarlin::snmp

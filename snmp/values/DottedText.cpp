#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

void appendDecimal(std::string& text, std::uint64_t number) {
    // 2^64 - 1 has 20 digits.
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10u);
        number /= 10u;
    } while (number != 0);
    while (count > 0) {
        text += digits[--count];
    }
}

void appendSignedDecimal(std::string& text, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    if (number < 0) {
        text += '-';
        // The magnitude in unsigned arithmetic, which also holds that of -2^31.
        appendDecimal(text, 0u - bits);
        return;
    }
    appendDecimal(text, bits);
}

std::string dottedOctets(const std::uint8_t* octets, std::size_t count) {
    std::string text;
    // "255." for every octet, less the last dot.
    text.reserve(4 * count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += '.';
        }
        appendDecimal(text, octets[i]);
    }
    return text;
}

}  // namespace quarlin::snmp

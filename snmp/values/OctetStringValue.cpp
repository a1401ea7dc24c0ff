#include <quarlin/snmp/values/OctetStringValue.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "snmp/ber/BerTags.h"

namespace quarlin::snmp {

namespace {

// 1 for a printable octet (0x20 to 0x7E), a tab, a line feed or a carriage
// return, else 0.
std::uint8_t showsAsText(std::uint8_t octet) noexcept {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(octet - 0x20) <= 0x7E - 0x20) |
           static_cast<std::uint8_t>(octet == '\t') | static_cast<std::uint8_t>(octet == '\n') |
           static_cast<std::uint8_t>(octet == '\r');
}

// Whether a block of octets, all of them, are printable (0x20 to 0x7E),
// eight at a time in a 64-bit word.
constexpr std::size_t kBlock = sizeof(std::uint64_t);

bool blockPrintable(const std::uint8_t* octets) noexcept {
    constexpr std::uint64_t kEachOctet = 0x0101010101010101u;
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::uint64_t word = 0;
    std::memcpy(&word, octets, sizeof word);
    // The top bit of an octet below 0x20 (subtracting borrows it in), and
    // of one above 0x7E (adding one carries into it, or it is set).
    const std::uint64_t below = (word - 0x20 * kEachOctet) & ~word & kTopBits;
    const std::uint64_t above = ((word + kEachOctet) | word) & kTopBits;
    return (below | above) == 0;
}

// Whether every octet shows as text. A content of a block or more that is
// all printable (a description nearly always is) is tested block by block,
// the last block ending at the content's end; any other octet by octet.
bool allShowAsText(const std::uint8_t* octets, std::size_t count) noexcept {
    if (count >= kBlock) {
        bool printable = true;
        for (std::size_t i = 0; printable && i + kBlock < count; i += kBlock) {
            printable = blockPrintable(octets + i);
        }
        if (printable && blockPrintable(octets + count - kBlock)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (showsAsText(octets[i]) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

OctetStringValue::OctetStringValue(const char* text) : SnmpValue(kOctetStringTag, "String") {
    // The 16-bit content length holds at most 65535 octets; a longer text
    // keeps its first 65535, so length and content always agree.
    std::size_t length = std::strlen(text);
    if (length > std::numeric_limits<std::uint16_t>::max()) {
        length = std::numeric_limits<std::uint16_t>::max();
    }
    content_.assign(reinterpret_cast<const std::uint8_t*>(text), length);
    setContentLength(static_cast<std::uint16_t>(length));
}

OctetStringValue::OctetStringValue(ReadCursor& cursor) : SnmpValue(cursor, kOctetStringTag, "String") {
    copyContent(cursor, content_);
}

void OctetStringValue::encode(std::uint8_t*& cursor) const { encodeOctets(cursor, content_.data()); }

// A text that shows the octets as they are is the content itself; only the
// hex form is made, once, and kept.
const char* OctetStringValue::toText() const {
    if (textForm_ == TextForm::NotYetKnown) {
        textForm_ = allShowAsText(content_.data(), getContentLength()) ? TextForm::Content : TextForm::Hex;
    }
    if (textForm_ == TextForm::Content) {
        return reinterpret_cast<const char*>(content_.data());
    }
    return hexText();
}

// Rarely needed, so kept out of toText: the usual way through it needs no
// room for a string.
const char* OctetStringValue::hexText() const {
    if (hasCachedText()) {
        return cachedText();
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::uint8_t* octets = content_.data();
    const std::size_t count = getContentLength();
    std::string text(2 * count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[octets[i] >> 4];
        text[2 * i + 1] = kDigits[octets[i] & 0x0F];
    }
    return cacheText(std::move(text));
}
#undef QUARLIN_NOT_INLINE

}  // namespace quarlin::snmp

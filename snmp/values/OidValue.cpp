#include <quarlin/snmp/values/OidValue.h>

#include <string>
#include <utility>

#include "snmp/ber/BerTags.h"
#include "snmp/ber/SubIdentifiers.h"
#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

namespace {

// Longest content built from text. No datagram the library receives is larger,
// so a longer identifier could never be answered anyway.
constexpr std::size_t kWorkAreaSize = 4096;
constexpr std::size_t kLongestSubId = 5;

// Reads the digits at c into arc and leaves c after them; false, moving
// nothing, when c is not at a digit. Numbers wrap modulo 2^32 as in
// readDottedNumber.
bool readPlainArc(const char*& c, std::uint32_t& arc) noexcept {
    std::uint32_t number = static_cast<unsigned char>(*c - '0');
    if (number > 9) {
        return false;
    }
    for (++c; dotted::isDigit(*c); ++c) {
        number = number * 10u + static_cast<std::uint32_t>(*c - '0');
    }
    arc = number;
    return true;
}

// The usual text, digits and single dots between them ("1.3.6.1.2.1.1.1.0"),
// written into work in one pass: the content's length, or 0 for every other
// text (and for one that does not fit), which writeAnyArcs then reads. Both
// give the same content for the texts read here.
std::size_t writePlainArcs(const char* c, std::uint8_t* work) noexcept {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    if (!readPlainArc(c, x)) {
        return 0;
    }
    if (*c == '.') {
        ++c;
        if (!readPlainArc(c, y)) {
            return 0;
        }
    }
    std::uint8_t* position = work;
    writeFirstArcs(position, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    while (*c == '.') {
        ++c;
        std::uint32_t arc = 0;
        if (!readPlainArc(c, arc)) {
            return 0;
        }
        std::uint32_t count = 0;
        writeSubId(position, arc, count);
        if (static_cast<std::size_t>(position - work) + count > kWorkAreaSize) {
            return 0;
        }
        position += count;
    }
    return *c == '\0' ? static_cast<std::size_t>(position - work) : 0;
}

// Any text, piece by piece as readDottedNumber splits it.
std::size_t writeAnyArcs(const char* text, std::uint8_t* work) noexcept {
    std::uint8_t* position = work;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    if (readDottedNumber(text, x)) {
        readDottedNumber(text, y);
    }
    writeFirstArcs(position, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));

    // Arcs that would not fit whole in the work area are left out, with every
    // arc after them: the value keeps the longest prefix that fits.
    std::uint32_t arc = 0;
    while (readDottedNumber(text, arc)) {
        std::uint32_t count = 0;
        writeSubId(position, arc, count);
        if (static_cast<std::size_t>(position - work) + count > kWorkAreaSize) {
            break;
        }
        position += count;
    }
    return static_cast<std::size_t>(position - work);
}

}  // namespace

OidValue::OidValue(const char* text) : SnmpValue(kOidTag, "OID") {
    // Room for one sub-identifier past the limit: each arc is written in
    // place and dropped again if it went past.
    std::uint8_t work[kWorkAreaSize + kLongestSubId];
    std::size_t length = writePlainArcs(text, work);
    if (length == 0) {
        length = writeAnyArcs(text, work);
    }
    content_.assign(work, length);
    setContentLength(static_cast<std::uint16_t>(length));
}

OidValue::OidValue(ReadCursor& cursor) : SnmpValue(cursor, kOidTag, "OID") { copyContent(cursor, content_); }

void OidValue::encode(std::uint8_t*& cursor) const { encodeOctets(cursor, content_.data()); }

const char* OidValue::toText() const {
    if (hasCachedText()) {
        return cachedText();
    }
    std::string text;
    if (getContentLength() > 0) {
        // 11 characters per octet hold the longest text: "." and ten digits.
        text.reserve(std::size_t{11} * getContentLength());
        ReadCursor content(content_.data(), getContentLength());
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        readFirstArcs(content, x, y);
        appendDecimal(text, x);
        text += '.';
        appendDecimal(text, y);
        while (content.remaining() > 0) {
            std::uint32_t arc = 0;
            readSubId(content, arc);
            // A last arc cut off by the end of the content is not shown.
            if (content.failed()) {
                break;
            }
            text += '.';
            appendDecimal(text, arc);
        }
    }
    return cacheText(std::move(text));
}

}  // namespace quarlin::snmp

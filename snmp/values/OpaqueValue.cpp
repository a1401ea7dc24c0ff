/*
 * Holds an Opaque value as copied content octets, written back unchanged by the shared octet
 * encoder. Its text has one character per octet: octets from 0x20 to 0x7E show as they are, and
 * any other octet shows as a blank. The text is cached after the first call.
 */
#include <quarlin/snmp/values/OpaqueValue.h>

#include <string>
#include <utility>

#include "snmp/ber/BerTags.h"

namespace quarlin::snmp {

OpaqueValue::OpaqueValue(ReadCursor& cursor) : SnmpValue(cursor, kOpaqueTag, "Opaque") {
    copyContent(cursor, content_);
}

void OpaqueValue::encode(std::uint8_t*& cursor) const { encodeOctets(cursor, content_.data()); }

const char* OpaqueValue::toText() const {
    if (hasCachedText()) {
        return cachedText();
    }
    const std::uint8_t* octets = content_.data();
    // The text starts as all blanks, so any octet outside the printable range stays a blank:
    // octets 41 00 42 show as "A B".
    std::string text(getContentLength(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (octets[i] >= 0x20 && octets[i] <= 0x7E) {
            text[i] = static_cast<char>(octets[i]);
        }
    }
    return cacheText(std::move(text));
}

}  // namespace quarlin::snmp

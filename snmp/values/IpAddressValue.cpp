/*
 * Holds an IpAddress value as content octets. A value built from dotted text always has four
 * octets; one decoded from a cursor has whatever length the message gave. Encoding goes through
 * the shared octet encoder, and the dotted text is made once and cached.
 */
#include <quarlin/snmp/values/IpAddressValue.h>

#include "snmp/ber/BerTags.h"
#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

namespace {

constexpr std::uint16_t kAddressLength = 4;

}  // namespace

IpAddressValue::IpAddressValue(const char* text) : SnmpValue(kIpAddressTag, "IpAddress") {
    std::uint8_t address[kAddressLength] = {};
    std::uint32_t number = 0;
    for (std::uint8_t& octet : address) {
        if (!readDottedNumber(text, number)) {
            break;
        }
        // Only the low eight bits are kept: "300" gives 44 and "-1" gives 255.
        octet = static_cast<std::uint8_t>(number);
    }
    content_.assign(address, kAddressLength);
    setContentLength(kAddressLength);
}

IpAddressValue::IpAddressValue(ReadCursor& cursor) : SnmpValue(cursor, kIpAddressTag, "IpAddress") {
    copyContent(cursor, content_);
}

void IpAddressValue::encode(std::uint8_t*& cursor) const { encodeOctets(cursor, content_.data()); }

const char* IpAddressValue::toText() const {
    if (hasCachedText()) {
        return cachedText();
    }
    return cacheText(dottedOctets(content_.data(), getContentLength()));
}

}  // namespace quarlin::snmp

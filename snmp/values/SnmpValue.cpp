/*
 * Holds what every value shares. The decoding constructor reads the length that follows the tag.
 * takeContent and copyContent then take that many octets from the cursor, and encodeOctets writes
 * tag, length and content back. cacheText keeps the one text form a value shows. A failed read
 * leaves the content length 0, so length and content never disagree.
 */
#include <quarlin/snmp/values/SnmpValue.h>

#include <cstring>
#include <limits>
#include <utility>

#include "snmp/ber/BerPrimitives.h"

namespace quarlin::snmp {

SnmpValue::SnmpValue(ReadCursor& cursor, std::uint16_t tag, const char* typeName) noexcept
    : tag_(tag), typeName_(typeName) {
    std::uint32_t length = 0;
    readLength(cursor, length);
    // No datagram can carry such a length; keeping its low 16 bits would read
    // on from the wrong place.
    if (length > std::numeric_limits<std::uint16_t>::max()) {
        cursor.fail(ReadFailure::ValueTooLong);
    }
    // The length is also 0 when the cursor had already failed before this read.
    contentLength_ = cursor.failed() ? 0 : static_cast<std::uint16_t>(length);
}

std::uint32_t SnmpValue::encodedSize() const noexcept { return tlvSize(contentLength_); }

std::uint8_t* SnmpValue::encodeToBuffer() const {
    // The array is sized by tlvSize of the content length, and the caller owns it, freeing it with
    // delete[].
    std::uint8_t* buffer = new std::uint8_t[encodedSize()];
    std::uint8_t* cursor = buffer;
    encode(cursor);
    return buffer;
}

const std::uint8_t* SnmpValue::takeContent(ReadCursor& cursor) noexcept {
    const std::uint8_t* octets = cursor.take(contentLength_);
    // A null from take sets the length to 0, so the value then encodes and shows as empty.
    if (octets == nullptr) {
        contentLength_ = 0;
    }
    return octets;
}

void SnmpValue::copyContent(ReadCursor& cursor, OctetContent& content) {
    const std::uint8_t* octets = takeContent(cursor);
    // On a null the content is left as it was, while the length has already dropped to 0.
    if (octets != nullptr) {
        content.assign(octets, contentLength_);
    }
}

void SnmpValue::encodeOctets(std::uint8_t*& cursor, const std::uint8_t* content) const noexcept {
    // Through a copy of the cursor, which the compiler can keep at hand.
    std::uint8_t* out = cursor;
    *out++ = static_cast<std::uint8_t>(tag_);
    writeLength(out, contentLength_);
    copyOctets(out, content, contentLength_);
    cursor = out + contentLength_;
}

const char* SnmpValue::cacheText(std::string text) const {
    cachedText_ = std::move(text);
    // The pointer stays valid until the next cacheText replaces the string or the cached text is
    // discarded.
    return cachedText_->c_str();
}

}  // namespace quarlin::snmp

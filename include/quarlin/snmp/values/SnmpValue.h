#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <quarlin/snmp/ber/BerObject.h>
#include <quarlin/snmp/ber/ReadCursor.h>

namespace quarlin::snmp {

// Base of every typed SNMP value: one BER TLV with a 16-bit content length,
// a tag, a constant type name and a text form built once and cached.
class SnmpValue : public BerObject {
public:
    ~SnmpValue() override = default;

    // A new buffer of exactly encodedSize() octets holding the value's TLV.
    // The caller owns it and releases it with delete[].
    virtual std::uint8_t* encodeToBuffer() const;

    // The text form. Owned by the value; every call returns the same text,
    // valid until the value is destroyed.
    virtual const char* toText() const = 0;

    // 1 + lengthFieldSize(content length) + content length, in full width.
    std::uint32_t encodedSize() const noexcept;
    const char* getTypeName() const noexcept { return typeName_; }
    std::uint16_t getTag() const noexcept { return tag_; }
    std::uint16_t getContentLength() const noexcept { return contentLength_; }

protected:
    // The owned content octets of a string-like value (octet strings,
    // IpAddress, Opaque, object identifiers); the value keeps the count.
    // A zero octet that is not part of the content follows it, so a content
    // without zero octets reads as a C text. Short contents (communities,
    // most identifiers, addresses) are kept inline, so decoding a typical
    // message allocates nothing for them; longer ones go to the heap.
    class OctetContent {
    public:
        OctetContent() noexcept = default;
        OctetContent(const OctetContent&) = delete;
        OctetContent& operator=(const OctetContent&) = delete;
        OctetContent(OctetContent&&) noexcept = default;
        OctetContent& operator=(OctetContent&&) noexcept = default;
        ~OctetContent() = default;

        // Replaces the content by a copy of count octets (and the zero octet).
        void assign(const std::uint8_t* octets, std::size_t count);
        // The content, then the zero octet.
        const std::uint8_t* data() const noexcept { return heap_ ? heap_.get() : inline_; }

    private:
        // Contents of up to 23 octets, with the zero octet.
        static constexpr std::size_t kInlineCapacity = 24;

        std::uint8_t inline_[kInlineCapacity] = {};
        std::unique_ptr<std::uint8_t[]> heap_;
    };

    SnmpValue(std::uint16_t tag, const char* typeName) noexcept : tag_(tag), typeName_(typeName) {}
    // Values held in place (a PDU's fields) are copied or moved whole.
    SnmpValue(const SnmpValue&) = default;
    SnmpValue(SnmpValue&&) noexcept = default;
    SnmpValue& operator=(const SnmpValue&) = default;
    SnmpValue& operator=(SnmpValue&&) noexcept = default;
    // Decode constructor: the caller consumed the tag octet, the cursor
    // stands at the length octets and is left at the first content octet.
    // A length above 65535 cannot be held: the cursor fails and the content
    // length is 0.
    SnmpValue(ReadCursor& cursor, std::uint16_t tag, const char* typeName) noexcept;

    void setContentLength(std::uint16_t length) noexcept { contentLength_ = length; }
    // The content-length octets at the cursor, then past them. When they run
    // past the end of the data the cursor fails, the content length becomes 0
    // and the result is null.
    const std::uint8_t* takeContent(ReadCursor& cursor) noexcept;
    // takeContent, copied into content; content stays empty when it fails.
    void copyContent(ReadCursor& cursor, OctetContent& content);
    // Writes the whole TLV: tag octet, length field, content-length octets of content.
    void encodeOctets(std::uint8_t*& cursor, const std::uint8_t* content) const noexcept;
    // Stores the text form on first use and returns it.
    const char* cacheText(std::string text) const;
    bool hasCachedText() const noexcept { return cachedText_.has_value(); }
    // Ends the life of an earlier text, so the next toText follows a new value.
    void discardCachedText() noexcept { cachedText_.reset(); }
    const char* cachedText() const noexcept { return cachedText_->c_str(); }

private:
    std::uint16_t contentLength_ = 0;
    std::uint16_t tag_;
    const char* typeName_;
    // The text form once made: the value's one cache of it.
    mutable std::optional<std::string> cachedText_;
};

}  // namespace quarlin::snmp

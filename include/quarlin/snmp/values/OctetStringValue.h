#pragma once

#include <cstdint>

#include <quarlin/snmp/values/SnmpValue.h>

namespace quarlin::snmp {

// OCTET STRING (tag 4, "String"). Its text is the octets unchanged when every
// one is printable, a tab, a line feed or a carriage return (the text is then
// the content itself, kept with a zero octet after it); otherwise every octet
// as two lower-case hex digits, made on first use.
class OctetStringValue : public SnmpValue {
public:
    // The text's octets without its terminator; of a text longer than 65535
    // characters, the first 65535.
    explicit OctetStringValue(const char* text);
    // Decode constructor: copies the content octets; fails the cursor when
    // they run past the end of the data.
    explicit OctetStringValue(ReadCursor& cursor);

    void encode(std::uint8_t*& cursor) const override;
    const char* toText() const override;

private:
    // Which text toText gives: known from its first call on.
    enum class TextForm : std::uint8_t { NotYetKnown, Content, Hex };

    // The hex form, made on first use.
    const char* hexText() const;

    OctetContent content_;
    mutable TextForm textForm_ = TextForm::NotYetKnown;
};

}  // namespace quarlin::snmp

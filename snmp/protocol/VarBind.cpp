/*
 * Encodes one name and value binding as a SEQUENCE. A missing value is written as a two-octet
 * NULL, which kNullSize counts so size and encoding agree. A missing name writes nothing.
 */
#include <quarlin/snmp/protocol/VarBind.h>

#include "snmp/ber/BerPrimitives.h"
#include "snmp/ber/BerTags.h"

namespace quarlin::snmp {

namespace {

constexpr std::uint32_t kNullSize = 2;

}  // namespace

VarBind::VarBind(SnmpValue* name, SnmpValue* value) noexcept : name_(name), value_(value) {}

std::uint32_t VarBind::contentSize() const noexcept {
    return (name_ ? name_->encodedSize() : 0) + (value_ ? value_->encodedSize() : kNullSize);
}

std::uint32_t VarBind::encodedSize() const noexcept { return tlvSize(contentSize()); }

void VarBind::encode(std::uint8_t*& cursor) const {
    *cursor++ = kSequenceTag;
    writeLength(cursor, contentSize());
    if (name_) {
        name_->encode(cursor);
    }
    if (value_) {
        value_->encode(cursor);
    } else {
        *cursor++ = kNullTag;
        *cursor++ = 0;
    }
}

}  // namespace quarlin::snmp

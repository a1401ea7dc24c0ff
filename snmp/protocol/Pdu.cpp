#include <quarlin/snmp/protocol/Pdu.h>

#include <ctime>

#include "snmp/ber/BerTags.h"
#include "snmp/protocol/DecodeField.h"

namespace quarlin::snmp {

Pdu::Pdu(PduType type) noexcept
    : requestId_(static_cast<std::int32_t>(std::time(nullptr))), errorStatus_(0), errorIndex_(0), type_(type) {}

void Pdu::encodeFields(std::uint8_t*& cursor) const {
    requestId_.encode(cursor);
    errorStatus_.encode(cursor);
    errorIndex_.encode(cursor);
}

std::uint32_t Pdu::fieldsSize() const noexcept {
    return requestId_.encodedSize() + errorStatus_.encodedSize() + errorIndex_.encodedSize();
}

void Pdu::decodeFields(ReadCursor& cursor) {
    decodeField(cursor, kIntegerTag, requestId_);
    decodeField(cursor, kIntegerTag, errorStatus_);
    decodeField(cursor, kIntegerTag, errorIndex_);
}

void Pdu::makeResponse() noexcept { type_ = kGetResponse; }

}  // namespace quarlin::snmp

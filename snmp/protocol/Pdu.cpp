/*
 * Reads and writes a PDU's request id, error status and error index. Encoding, sizing and decoding
 * all handle them in this one order, so a decoded PDU mirrors an encoded one.
 */
#include <quarlin/snmp/protocol/Pdu.h>

#include <ctime>
#include <optional>
#include <utility>

#include "snmp/ber/BerTags.h"
#include "snmp/protocol/DecodeField.h"

namespace quarlin::snmp {

namespace {

// A field keeps what it held when its tag differs or the data ends early.
void decodeInteger(ReadCursor& cursor, IntegerValue& field) {
    if (std::optional<IntegerValue> decoded = decodeField<IntegerValue>(cursor, kIntegerTag)) {
        field = std::move(*decoded);
    }
}

}  // namespace

// The request id starts as the current time in seconds, cut to 32 bits, so PDUs made in different
// seconds start with different ids.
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
    decodeInteger(cursor, requestId_);
    decodeInteger(cursor, errorStatus_);
    decodeInteger(cursor, errorIndex_);
}

// Only the type changes, so the response keeps its request's id.
void Pdu::makeResponse() noexcept { type_ = kGetResponse; }

}  // namespace quarlin::snmp

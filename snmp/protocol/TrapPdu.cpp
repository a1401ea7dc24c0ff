/*
 * Reads and writes a version 1 trap PDU: enterprise, agent address, generic trap, specific trap
 * and timestamp, each an optional heap value. Encoding, sizing and decoding keep this same order.
 * An absent field writes nothing and counts no octets, and its getter gives 0 or null. Decoding
 * stores only fields whose tag matches, so a mistagged or cut-off field keeps its earlier value.
 */
#include <quarlin/snmp/protocol/TrapPdu.h>

#include <optional>
#include <utility>

#include "snmp/ber/BerTags.h"
#include "snmp/protocol/DecodeField.h"

namespace quarlin::snmp {

namespace {

// Absent fields write nothing; sizeIfPresent counts them as zero, which keeps fieldsSize equal to
// what encodeFields writes.
template <typename Value>
void encodeIfPresent(const std::unique_ptr<Value>& field, std::uint8_t*& cursor) {
    if (field) {
        field->encode(cursor);
    }
}

template <typename Value>
std::uint32_t sizeIfPresent(const std::unique_ptr<Value>& field) noexcept {
    return field ? field->encodedSize() : 0;
}

template <typename Value>
std::int32_t numberIfPresent(const std::unique_ptr<Value>& field) noexcept {
    return field ? field->getValue() : 0;
}

template <typename Value>
const char* textIfPresent(const std::unique_ptr<Value>& field) {
    return field ? field->toText() : nullptr;
}

// The field takes the decoded value, when there is one.
template <typename Value>
void storeIfDecoded(std::optional<Value> decoded, std::unique_ptr<Value>& field) {
    // On a mismatched tag or early end nothing is stored, so a new PDU's field stays absent.
    if (decoded) {
        field = std::make_unique<Value>(std::move(*decoded));
    }
}

}  // namespace

void TrapPdu::encodeFields(std::uint8_t*& cursor) const {
    encodeIfPresent(enterprise_, cursor);
    encodeIfPresent(agentAddress_, cursor);
    encodeIfPresent(genericTrap_, cursor);
    encodeIfPresent(specificTrap_, cursor);
    encodeIfPresent(timestamp_, cursor);
}

std::uint32_t TrapPdu::fieldsSize() const noexcept {
    return sizeIfPresent(enterprise_) + sizeIfPresent(agentAddress_) + sizeIfPresent(genericTrap_) +
           sizeIfPresent(specificTrap_) + sizeIfPresent(timestamp_);
}

// decodeField leaves the cursor just after a mismatching tag octet, so each later field is read
// from there, not from the next element.
void TrapPdu::decodeFields(ReadCursor& cursor) {
    storeIfDecoded(decodeField<OidValue>(cursor, kOidTag), enterprise_);
    storeIfDecoded(decodeField<IpAddressValue>(cursor, kIpAddressTag), agentAddress_);
    storeIfDecoded(decodeField<IntegerValue>(cursor, kIntegerTag), genericTrap_);
    storeIfDecoded(decodeField<IntegerValue>(cursor, kIntegerTag), specificTrap_);
    storeIfDecoded(decodeField<TimeTicksValue>(cursor, kTimeTicksTag), timestamp_);
}

// Each setter replaces the field with a new value, so after it the field is present and encoded.
void TrapPdu::setGenericTrap(std::int32_t n) { genericTrap_ = std::make_unique<IntegerValue>(n); }
std::int32_t TrapPdu::getGenericTrap() const noexcept { return numberIfPresent(genericTrap_); }
void TrapPdu::setSpecificTrap(std::int32_t n) { specificTrap_ = std::make_unique<IntegerValue>(n); }
std::int32_t TrapPdu::getSpecificTrap() const noexcept { return numberIfPresent(specificTrap_); }
void TrapPdu::setTimestamp(std::int32_t n) { timestamp_ = std::make_unique<TimeTicksValue>(n); }
std::int32_t TrapPdu::getTimestamp() const noexcept { return numberIfPresent(timestamp_); }
void TrapPdu::setAgentAddress(const char* text) { agentAddress_ = std::make_unique<IpAddressValue>(text); }
const char* TrapPdu::getAgentAddress() const { return textIfPresent(agentAddress_); }
void TrapPdu::setEnterprise(const char* text) { enterprise_ = std::make_unique<OidValue>(text); }
const char* TrapPdu::getEnterprise() const { return textIfPresent(enterprise_); }

}  // namespace quarlin::snmp

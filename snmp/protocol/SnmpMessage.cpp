/*
 * Builds, encodes and reads back a message made of a version, a community and one PDU with its
 * binding list. Sizes are computed from the inside out: PDU content, then the content around it,
 * then the outer SEQUENCE. encode writes exactly those parts in the same order, so the size and
 * encode methods must change together. Until decodeCommunity, setCommunity or setCommunityValue
 * clears the default flag, the constant community below stands in for the community member. PDU
 * accessors forward to the PDU and give 0, null or kNoPduType when there is none.
 */
#include <quarlin/snmp/protocol/SnmpMessage.h>

#include <cstring>
#include <string>
#include <utility>

#include <quarlin/snmp/protocol/WellKnownOids.h>
#include <quarlin/snmp/values/OidValue.h>
#include "snmp/ber/BerPrimitives.h"
#include "snmp/ber/BerTags.h"
#include "snmp/protocol/PduFactory.h"
#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

namespace {

// Every message starts with this community until it is given its own.
// Kept on purpose (HACKING.md): callers rely on it, though a real agent will hardly accept it.
// It is a constant, text and encoding, rather than a value the message
// makes: most messages replace it at once.
constexpr char kDefaultCommunity[] = "mirsta";
// Tag, one-octet length, then the text without its terminator; the assert below stops the build if
// the length and the text disagree.
constexpr std::uint8_t kDefaultCommunityEncoding[] = {kOctetStringTag, 6, 'm', 'i', 'r', 's', 't', 'a'};
static_assert(sizeof kDefaultCommunityEncoding == 2 + sizeof kDefaultCommunity - 1);
// Not one of the types makePdu knows, so it cannot be mistaken for a real PDU type.
constexpr std::uint8_t kNoPduType = 255;
// Text the binding accessors give when the position has no binding, or the binding lacks that
// part.
constexpr char kNoBinding[] = "NULL";

// Generic traps 0 to 5 map onto the standard trap prefix with suffixes 1 to 6.
constexpr std::int32_t kLastGenericTrap = 5;

}  // namespace

SnmpMessage::SnmpMessage() = default;

SnmpMessage::SnmpMessage(std::int32_t type, std::int32_t version) {
    version_.make<IntegerValue>(version);
    setPduType(type);
}

SnmpMessage::~SnmpMessage() = default;

// pduType_ keeps the requested type even when makePdu knows no such type; setTrapInfo tests
// pduType_, not the PDU.
void SnmpMessage::setPduType(std::int32_t type) {
    pduType_ = type;
    makePduOfType(type);
}

// For an unknown type make is never called, so the PDU held before stays and is what is returned.
PduBase* SnmpMessage::makePduOfType(std::int32_t type) {
    makePdu(type, [this](auto pdu) -> PduBase* { return &pdu_.make<typename decltype(pdu)::Type>(); });
    return pdu_.get();
}

void SnmpMessage::decodeVersion(ReadCursor& cursor) { version_.make<IntegerValue>(cursor); }

void SnmpMessage::decodeCommunity(ReadCursor& cursor) {
    // A decoder whose allocation fails has no message to give anyway.
    defaultCommunity_ = false;
    community_.makeInPlace<OctetStringValue>(cursor);
}

void SnmpMessage::setCommunity(const char* text) {
    community_.make<OctetStringValue>(text);
    defaultCommunity_ = false;
}

void SnmpMessage::setCommunityValue(OctetStringValue* community) noexcept {
    community_.take(community);
    defaultCommunity_ = false;
}

void SnmpMessage::setVersion(IntegerValue* version) noexcept { version_.take(version); }

void SnmpMessage::setPdu(PduBase* pdu) noexcept { pdu_.take(pdu); }

// Fields plus the whole binding list with its own SEQUENCE header; 0 without a PDU, so no PDU
// header is counted either.
std::uint32_t SnmpMessage::pduContentSize() const noexcept {
    return pdu_ ? pdu_->fieldsSize() + bindings_.encodedSize() : 0;
}

// With the default flag set this is the constant's 8 octets, whatever the community member holds.
std::uint32_t SnmpMessage::communitySize() const noexcept {
    if (defaultCommunity_) {
        return sizeof kDefaultCommunityEncoding;
    }
    return community_ ? community_->encodedSize() : 0;
}

// Takes the PDU content size as a parameter so encode computes it once for both length fields. For
// example, a 3-octet version, the default community and 20 octets of PDU content give 3 + 8 +
// tlvSize(20).
std::uint32_t SnmpMessage::contentSizeAround(std::uint32_t pduContent) const noexcept {
    return (version_ ? version_->encodedSize() : 0) + communitySize() + (pdu_ ? tlvSize(pduContent) : 0);
}

std::uint32_t SnmpMessage::contentSize() const noexcept { return contentSizeAround(pduContentSize()); }

std::uint32_t SnmpMessage::encodedSize() const noexcept { return tlvSize(contentSize()); }

// Writes through a local copy, so the caller's cursor is left at the message's start; the buffer
// must hold encodedSize() octets.
void SnmpMessage::encode(std::uint8_t*& cursor) const {
    std::uint8_t* out = cursor;
    const std::uint32_t pduContent = pduContentSize();
    *out++ = kSequenceTag;
    writeLength(out, contentSizeAround(pduContent));
    if (version_) {
        version_->encode(out);
    }
    if (defaultCommunity_) {
        std::memcpy(out, kDefaultCommunityEncoding, sizeof kDefaultCommunityEncoding);
        out += sizeof kDefaultCommunityEncoding;
    } else if (community_) {
        community_->encode(out);
    }
    // Without a PDU the message ends after the community, as contentSizeAround counted.
    if (!pdu_) {
        return;
    }
    *out++ = pdu_->getType();
    writeLength(out, pduContent);
    pdu_->encodeFields(out);
    bindings_.encode(out);
}

std::int32_t SnmpMessage::getVersion() const {
    if (!version_) {
        // Kept on purpose (HACKING.md): part of the interface callers were given.
        throw 0;
    }
    return version_->getValue();
}

const char* SnmpMessage::getCommunity() const {
    if (defaultCommunity_) {
        return kDefaultCommunity;
    }
    return community_ ? community_->toText() : nullptr;
}

// Walks the whole list on each call.
std::int32_t SnmpMessage::getVarBindCount() const noexcept {
    std::int32_t count = 0;
    for (const VarBind* binding = bindings_.getHead(); binding != nullptr; binding = binding->getNext()) {
        ++count;
    }
    return count;
}

// Positions start at 1; zero or less gives null, and so does a position past the end, when the
// walk runs off the list.
VarBind* SnmpMessage::bindingAt(std::int32_t position) const noexcept {
    if (position < 1) {
        return nullptr;
    }
    VarBind* binding = bindings_.getHead();
    for (std::int32_t i = 1; i < position && binding != nullptr; ++i) {
        binding = binding->getNext();
    }
    return binding;
}

const char* SnmpMessage::getVarBindName(std::int32_t position) const {
    const VarBind* binding = bindingAt(position);
    return binding != nullptr && binding->getName() != nullptr ? binding->getName()->toText() : kNoBinding;
}

const char* SnmpMessage::getVarBindType(std::int32_t position) const {
    const VarBind* binding = bindingAt(position);
    return binding != nullptr && binding->getValue() != nullptr ? binding->getValue()->getTypeName() : kNoBinding;
}

const char* SnmpMessage::getVarBindValue(std::int32_t position) const {
    const VarBind* binding = bindingAt(position);
    return binding != nullptr && binding->getValue() != nullptr ? binding->getValue()->toText() : kNoBinding;
}

// These forwarders give 0 for numbers, null for text and kNoPduType for the type when there is no
// PDU.
std::int32_t SnmpMessage::getRequestId() const noexcept { return pdu_ ? pdu_->getRequestId() : 0; }
std::int32_t SnmpMessage::getErrorIndex() const noexcept { return pdu_ ? pdu_->getErrorIndex() : 0; }
std::int32_t SnmpMessage::getErrorStatus() const noexcept { return pdu_ ? pdu_->getErrorStatus() : 0; }
std::int32_t SnmpMessage::getGenericTrap() const noexcept { return pdu_ ? pdu_->getGenericTrap() : 0; }
std::int32_t SnmpMessage::getSpecificTrap() const noexcept { return pdu_ ? pdu_->getSpecificTrap() : 0; }
std::int32_t SnmpMessage::getTimestamp() const noexcept { return pdu_ ? pdu_->getTimestamp() : 0; }
const char* SnmpMessage::getAgentAddress() const { return pdu_ ? pdu_->getAgentAddress() : nullptr; }
const char* SnmpMessage::getEnterprise() const { return pdu_ ? pdu_->getEnterprise() : nullptr; }
std::uint8_t SnmpMessage::getPduType() const noexcept { return pdu_ ? pdu_->getType() : kNoPduType; }

// These setters do nothing when the message has no PDU.
void SnmpMessage::setRequestId(std::int32_t n) {
    if (pdu_) {
        pdu_->setRequestId(n);
    }
}

void SnmpMessage::setErrorIndex(std::int32_t n) {
    if (pdu_) {
        pdu_->setErrorIndex(n);
    }
}

void SnmpMessage::setErrorStatus(std::int32_t n) {
    if (pdu_) {
        pdu_->setErrorStatus(n);
    }
}

void SnmpMessage::setGenericTrap(std::int32_t n) {
    if (pdu_) {
        pdu_->setGenericTrap(n);
    }
}

void SnmpMessage::setSpecificTrap(std::int32_t n) {
    if (pdu_) {
        pdu_->setSpecificTrap(n);
    }
}

void SnmpMessage::setTimestamp(std::int32_t n) {
    if (pdu_) {
        pdu_->setTimestamp(n);
    }
}

void SnmpMessage::setAgentAddress(const char* text) {
    if (pdu_) {
        pdu_->setAgentAddress(text);
    }
}

void SnmpMessage::setEnterprise(const char* text) {
    if (pdu_) {
        pdu_->setEnterprise(text);
    }
}

// Puts sysUpTime.0 and snmpTrapOID.0 bindings ahead of any bindings already present, only for
// inform and v2 trap types. A generic 2 names the trap prefix followed by 3. Outside 0 to 5,
// enterprise "E" with specific 7 names "E.0.7".
void SnmpMessage::setTrapInfo(std::int32_t timestamp, const char* enterprise, std::int32_t generic,
                              std::int32_t specific) {
    if (pduType_ != kInformRequest && pduType_ != kTrapV2) {
        return;
    }
    std::string trapIdentifier;
    if (generic >= 0 && generic <= kLastGenericTrap) {
        trapIdentifier = kSnmpTrapsPrefix;
        appendSignedDecimal(trapIdentifier, generic + 1);
    } else if (enterprise != nullptr) {
        trapIdentifier = enterprise;
        trapIdentifier += ".0.";
        appendSignedDecimal(trapIdentifier, specific);
    } else {
        // An enterprise-specific trap cannot be named without its enterprise.
        return;
    }
    // Held by unique_ptr until linked, so an allocation that throws below frees them.
    auto upTime = std::make_unique<VarBind>();
    upTime->setName(new OidValue(kSysUpTime0));
    upTime->setValue(new TimeTicksValue(timestamp));
    auto trapOid = std::make_unique<VarBind>();
    trapOid->setName(new OidValue(kSnmpTrapOid0));
    trapOid->setValue(new OidValue(trapIdentifier.c_str()));

    // setHead detaches the old chain, and append links the trap OID after the up-time binding.
    // Appending the old head then reattaches the whole former chain behind both.
    VarBind* former = bindings_.setHead(upTime.release());
    bindings_.append(trapOid.release());
    bindings_.append(former);
}

}  // namespace quarlin::snmp

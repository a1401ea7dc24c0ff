#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <quarlin/snmp/protocol/GetNextRequestPdu.h>
#include <quarlin/snmp/protocol/GetRequestPdu.h>
#include <quarlin/snmp/protocol/GetResponsePdu.h>
#include <quarlin/snmp/protocol/InformRequestPdu.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SetRequestPdu.h>
#include <quarlin/snmp/protocol/SnmpMessageBase.h>
#include <quarlin/snmp/protocol/TrapPdu.h>
#include <quarlin/snmp/protocol/TrapV2Pdu.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/protocol/VarBindList.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>

namespace quarlin::snmp {

// The version field's numbers.
enum SnmpVersion : std::int32_t {
    kSnmpVersion1 = 0,
    kSnmpVersion2c = 1,
};

// One SNMP message: version, community, PDU and the PDU's bindings. Owns all
// of them. Every PDU accessor forwards to the PDU, whatever its class.
//
// A version, community or PDU that the message makes itself (the
// constructor's version, setCommunity, setPduType, and decodeVersion,
// decodeCommunity and makePduOfType, which the decoder uses) lives inside the
// message, so building or decoding a message takes no allocation for them;
// one handed over by pointer stays that very object. The community every
// message starts with is a constant and takes nothing.
//
// On the wire: 30 L [version] [community] [PDU tag, length, fields, bindings].
class SnmpMessage : public SnmpMessageBase {
public:
    // Default community "mirsta", no version, no PDU, PDU type 0.
    SnmpMessage();
    // Default community, the version number given, and the PDU of type (see
    // setPduType). A GetRequest for SNMPv1 is SnmpMessage(160, 0).
    SnmpMessage(std::int32_t type, std::int32_t version);
    ~SnmpMessage() override;

    SnmpMessage(const SnmpMessage&) = delete;
    SnmpMessage& operator=(const SnmpMessage&) = delete;

    // Records type. For 160 to 164, 166 and 167 the held PDU is replaced by
    // a new one of that type; any other type leaves the PDU as it is.
    void setPduType(std::int32_t type);
    // Replaces the community by the octets of text (without its terminator).
    void setCommunity(const char* text);
    // These replace (and delete) what the field held and take ownership.
    // setPdu does not change the recorded PDU type.
    // The message keeps the very object given: a caller may still hold the
    // pointer, and the message deletes it when it is replaced or destroyed.
    void setCommunityValue(OctetStringValue* community) noexcept;
    void setVersion(IntegerValue* version) noexcept;
    void setPdu(PduBase* pdu) noexcept;
    // For a decoder: each reads one part from cursor, standing just after the
    // part's tag octet (as a value's decode constructor takes it), into a
    // version or community the message makes itself in place of what it
    // held, without an allocation for it.
    void decodeVersion(ReadCursor& cursor);
    void decodeCommunity(ReadCursor& cursor);
    // For a decoder: a new PDU of the class that type names, made by the
    // message in place of the one held, like setPduType but without
    // recording the type; any other type leaves the PDU as it is. Gives the
    // PDU held afterwards, for its fields to be read into.
    PduBase* makePduOfType(std::int32_t type);
    // The held PDU or null; the message keeps ownership.
    PduBase* getPdu() const noexcept { return pdu_.get(); }
    // Appends binding (and any chain hanging from it) and takes ownership.
    void addVarBind(VarBind* binding) noexcept { bindings_.append(binding); }

    // Length of the message SEQUENCE's contents.
    std::uint32_t contentSize() const noexcept;
    std::uint32_t encodedSize() const noexcept override;
    // Writes the whole message from cursor on, into a buffer of at least
    // encodedSize() octets. Unlike every other encode, it leaves the
    // caller's cursor where it was.
    void encode(std::uint8_t*& cursor) const override;

    std::int32_t getVersion() const override;
    const char* getCommunity() const override;
    std::int32_t getVarBindCount() const noexcept override;
    const char* getVarBindName(std::int32_t position) const override;
    const char* getVarBindType(std::int32_t position) const override;
    const char* getVarBindValue(std::int32_t position) const override;
    std::int32_t getRequestId() const noexcept override;
    std::int32_t getErrorIndex() const noexcept override;
    std::int32_t getErrorStatus() const noexcept override;
    std::int32_t getGenericTrap() const noexcept override;
    std::int32_t getSpecificTrap() const noexcept override;
    std::int32_t getTimestamp() const noexcept override;
    const char* getAgentAddress() const override;
    const char* getEnterprise() const override;
    std::uint8_t getPduType() const noexcept override;
    // Only for PDU type 166 or 167: puts sysUpTime.0 (timestamp) and
    // snmpTrapOID.0 in front of the bindings. The trap identifier is
    // snmpTraps.(generic + 1) for generic 0 to 5, else
    // enterprise.0.specific; without an enterprise text that second form
    // cannot be made, and the message is left unchanged.
    void setTrapInfo(std::int32_t timestamp, const char* enterprise, std::int32_t generic,
                     std::int32_t specific) override;

    // Forwarded to the PDU; nothing happens without one.
    void setRequestId(std::int32_t n);
    void setErrorIndex(std::int32_t n);
    void setErrorStatus(std::int32_t n);
    void setGenericTrap(std::int32_t n);
    void setSpecificTrap(std::int32_t n);
    void setTimestamp(std::int32_t n);
    void setAgentAddress(const char* text);
    void setEnterprise(const char* text);

private:
    // The PDU's content: its fields and the binding list; 0 without a PDU.
    std::uint32_t pduContentSize() const noexcept;
    // The community's TLV: the default one, the held one's, or none.
    std::uint32_t communitySize() const noexcept;
    // The message's content for a PDU content of pduContent octets.
    std::uint32_t contentSizeAround(std::uint32_t pduContent) const noexcept;
    VarBind* bindingAt(std::int32_t position) const noexcept;

    // One part of the message (its version, community or PDU): absent, made
    // by the message and kept inside it as one of the classes Made, or handed
    // over by pointer and kept as that very object, which is deleted when
    // the part is replaced or the message destroyed.
    template <typename Part, typename... Made>
    class Held {
    public:
        Held() noexcept = default;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { destroyMade(); }

        Part* get() const noexcept { return current_; }
        Part* operator->() const noexcept { return current_; }
        explicit operator bool() const noexcept { return current_ != nullptr; }

        // Takes given (null: the part is absent) in place of what was held.
        void take(Part* given) noexcept {
            destroyMade();
            given_.reset(given);
            current_ = given;
        }

        // Makes a Kind from arguments in place of what was held. When making
        // it throws, the part stays as it was.
        template <typename Kind, typename... Arguments>
        Kind& make(Arguments&&... arguments) {
            if constexpr (std::is_nothrow_constructible_v<Kind, Arguments...>) {
                return makeInPlace<Kind>(std::forward<Arguments>(arguments)...);
            } else {
                Kind made(std::forward<Arguments>(arguments)...);
                return makeInPlace<Kind>(std::move(made));
            }
        }

        // The same, made directly in its place: when making it throws, the
        // part is absent.
        template <typename Kind, typename... Arguments>
        Kind& makeInPlace(Arguments&&... arguments) {
            static_assert((std::is_same_v<Kind, Made> || ...), "the part is made as one of the classes Made");
            given_.reset();
            destroyMade();
            Kind* made = new (storage_) Kind(std::forward<Arguments>(arguments)...);
            current_ = made;
            made_ = true;
            return *made;
        }

    private:
        // Ends the life of the part made inside, through its virtual destructor.
        void destroyMade() noexcept {
            if (made_) {
                made_ = false;
                Part* part = current_;
                current_ = nullptr;
                part->~Part();
            }
        }

        alignas(Made...) unsigned char storage_[std::max({sizeof(Made)...})];
        std::unique_ptr<Part> given_;
        Part* current_ = nullptr;
        bool made_ = false;
    };

    // Declared in reverse order of destruction: bindings, community,
    // version, PDU. The list is present for the message's whole life.
    Held<PduBase, GetRequestPdu, GetNextRequestPdu, GetResponsePdu, SetRequestPdu, TrapPdu, InformRequestPdu, TrapV2Pdu>
        pdu_;
    Held<IntegerValue, IntegerValue> version_;
    Held<OctetStringValue, OctetStringValue> community_;
    VarBindList bindings_;
    // Set while the community is the one every message starts with,
    // "mirsta", which is a constant and needs no value: until the community
    // is set or removed.
    bool defaultCommunity_ = true;
    std::int32_t pduType_ = 0;
};

}  // namespace quarlin::snmp

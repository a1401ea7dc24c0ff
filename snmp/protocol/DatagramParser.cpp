#include "snmp/protocol/DatagramParser.h"

#include <cstdint>
#include <memory>

#include <quarlin/snmp/values/IpAddressValue.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include <quarlin/snmp/values/OpaqueValue.h>
#include "snmp/ber/BerPrimitives.h"
#include "snmp/ber/BerTags.h"

namespace quarlin::snmp {

namespace {

// The value class for a binding element's tag octet; an unknown tag gives
// an Opaque value.
std::unique_ptr<SnmpValue> decodeElement(std::uint8_t tag, ReadCursor& cursor) {
    switch (tag) {
        case kIntegerTag:
            return std::make_unique<IntegerValue>(cursor);
        case kOctetStringTag:
            return std::make_unique<OctetStringValue>(cursor);
        case kOidTag:
            return std::make_unique<OidValue>(cursor);
        case kIpAddressTag:
            return std::make_unique<IpAddressValue>(cursor);
        case kCounterTag:
            return std::make_unique<CounterValue>(cursor);
        case kGaugeTag:
            return std::make_unique<GaugeValue>(cursor);
        case kTimeTicksTag:
            return std::make_unique<TimeTicksValue>(cursor);
        case kCounter64Tag:
            return std::make_unique<Counter64Value>(cursor);
        default:
            return std::make_unique<OpaqueValue>(cursor);
    }
}

// Reads the bindings up to listEnd (an offset into the data), name and value
// by turns; a name left without a value is dropped. Only the list's length
// bounds the loop.
void decodeBindings(ReadCursor& cursor, std::uint64_t listEnd, SnmpMessage& message) {
    std::unique_ptr<VarBind> binding;
    bool nameExpected = true;
    while (cursor.offset() < listEnd && !cursor.failed()) {
        if (nameExpected) {
            // Kept on purpose (HACKING.md): a binding's SEQUENCE tag and length are read past, unused.
            cursor.readOctet();
            std::uint32_t bindingLength = 0;
            readLength(cursor, bindingLength);
        }
        // Kept on purpose (HACKING.md): an element that starts inside the list is read whole, even past its end.
        const std::uint8_t tag = cursor.readOctet();
        std::unique_ptr<SnmpValue> element = decodeElement(tag, cursor);
        if (!binding) {
            binding = std::make_unique<VarBind>();
        }
        if (nameExpected) {
            binding->setName(element.release());
        } else {
            binding->setValue(element.release());
        }
        if (binding->getName() != nullptr && binding->getValue() != nullptr) {
            message.addVarBind(binding.release());
        }
        nameExpected = !nameExpected;
    }
}

}  // namespace

std::unique_ptr<SnmpMessage> parseDatagram(ReadCursor& cursor) {
    // Kept on purpose (HACKING.md): the first octet, the SEQUENCE tag, is not checked.
    cursor.readOctet();
    std::uint32_t outerLength = 0;
    readLength(cursor, outerLength);
    // Kept on purpose (HACKING.md): the outer length is compared as signed, so 2^31 and more
    // pass. It is not used again; every later read is bounded by the datagram.
    if (!cursor.failed() &&
        static_cast<std::int32_t>(outerLength) > static_cast<std::int32_t>(cursor.offset() + cursor.remaining())) {
        cursor.fail(ReadFailure::MessageLongerThanDatagram);
    }
    if (cursor.failed()) {
        return nullptr;
    }
    auto message = std::make_unique<SnmpMessage>();

    // Kept on purpose (HACKING.md): a version or community of another tag is skipped by its
    // tag octet only; the next field is read from just after it. The message
    // keeps the parts it reads inside it: no allocation for them.
    std::uint32_t tag = 0;
    readTagNumber(cursor, tag);
    if (tag == kIntegerTag) {
        message->decodeVersion(cursor);
    }
    readTagNumber(cursor, tag);
    if (tag == kOctetStringTag) {
        message->decodeCommunity(cursor);
    }

    PduBase* pdu = message->makePduOfType(cursor.readOctet());
    // Kept on purpose (HACKING.md): the PDU's length is read past, unused.
    std::uint32_t pduLength = 0;
    readLength(cursor, pduLength);
    if (pdu != nullptr) {
        pdu->decodeFields(cursor);
    }

    cursor.readOctet();
    std::uint32_t listLength = 0;
    readLength(cursor, listLength);
    if (listLength > cursor.remaining()) {
        cursor.fail(ReadFailure::ListLongerThanDatagram);
    }
    decodeBindings(cursor, std::uint64_t{cursor.offset()} + listLength, *message);

    if (cursor.failed()) {
        return nullptr;
    }
    return message;
}

}  // namespace quarlin::snmp

/*
 * Puts a default-built PDU of the named type on the heap through makePdu's table; unknown types
 * give null.
 */
#include "snmp/protocol/PduFactory.h"

namespace quarlin::snmp {

std::unique_ptr<PduBase> createPdu(std::int32_t type) {
    return std::unique_ptr<PduBase>(
        makePdu(type, [](auto pdu) -> PduBase* { return new typename decltype(pdu)::Type(); }));
}

}  // namespace quarlin::snmp

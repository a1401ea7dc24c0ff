#pragma once

#include <cstdint>
#include <memory>

#include <quarlin/snmp/protocol/GetNextRequestPdu.h>
#include <quarlin/snmp/protocol/GetRequestPdu.h>
#include <quarlin/snmp/protocol/GetResponsePdu.h>
#include <quarlin/snmp/protocol/InformRequestPdu.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SetRequestPdu.h>
#include <quarlin/snmp/protocol/TrapPdu.h>
#include <quarlin/snmp/protocol/TrapV2Pdu.h>

namespace quarlin::snmp {

// The PDU class a type names, as makePdu hands it to its maker.
template <typename Pdu>
struct PduClass {
    using Type = Pdu;
};

// The one table of PDU types and classes. Calls make with the PduClass of
// the class that type names (160 to 164, 166, 167) and gives the PDU it
// made; null, without calling make, for every other type, 165 included.
// The maker decides where the PDU lives: a message keeps the one it makes
// for itself inside it, createPdu puts it on the heap.
template <typename Make>
PduBase* makePdu(std::int32_t type, Make&& make) {
    switch (type) {
        case kGetRequest:
            return make(PduClass<GetRequestPdu>{});
        case kGetNextRequest:
            return make(PduClass<GetNextRequestPdu>{});
        case kGetResponse:
            return make(PduClass<GetResponsePdu>{});
        case kSetRequest:
            return make(PduClass<SetRequestPdu>{});
        case kTrap:
            return make(PduClass<TrapPdu>{});
        case kInformRequest:
            return make(PduClass<InformRequestPdu>{});
        case kTrapV2:
            return make(PduClass<TrapV2Pdu>{});
        default:
            return nullptr;
    }
}

// A new PDU of the class that type names, with the fields a new PDU has;
// null for every other type.
std::unique_ptr<PduBase> createPdu(std::int32_t type);

}  // namespace quarlin::snmp

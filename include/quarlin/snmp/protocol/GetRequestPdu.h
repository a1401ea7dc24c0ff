/*
 * A Pdu fixed at tag 160, adding nothing to Pdu's fields or encoding.
 */
#pragma once

#include <quarlin/snmp/protocol/Pdu.h>

namespace quarlin::snmp {

// GetRequest (type 160).
class GetRequestPdu : public Pdu {
public:
    GetRequestPdu() noexcept : Pdu(kGetRequest) {}
};

}  // namespace quarlin::snmp

/*
 * Pins a Pdu to tag 161; its three fields and their encoding come from Pdu.
 */
#pragma once

#include <quarlin/snmp/protocol/Pdu.h>

namespace quarlin::snmp {

// GetNextRequest (type 161).
class GetNextRequestPdu : public Pdu {
public:
    GetNextRequestPdu() noexcept : Pdu(kGetNextRequest) {}
};

}  // namespace quarlin::snmp

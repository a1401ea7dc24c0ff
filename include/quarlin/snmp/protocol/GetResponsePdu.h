/*
 * A Pdu fixed at tag 162, the same type makeResponse gives other Pdus.
 */
#pragma once

#include <quarlin/snmp/protocol/Pdu.h>

namespace quarlin::snmp {

// GetResponse (type 162).
class GetResponsePdu : public Pdu {
public:
    GetResponsePdu() noexcept : Pdu(kGetResponse) {}
};

}  // namespace quarlin::snmp

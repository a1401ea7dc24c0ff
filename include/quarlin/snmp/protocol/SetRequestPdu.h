/*
 * A Pdu fixed at tag 163; its fields encode and decode as Pdu's do.
 */
#pragma once

#include <quarlin/snmp/protocol/Pdu.h>

namespace quarlin::snmp {

// SetRequest (type 163).
class SetRequestPdu : public Pdu {
public:
    SetRequestPdu() noexcept : Pdu(kSetRequest) {}
};

}  // namespace quarlin::snmp

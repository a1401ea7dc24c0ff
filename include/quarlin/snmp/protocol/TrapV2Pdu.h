/*
 * Adds nothing to NotificationPdu except the type octet kTrapV2, which its constructor passes to
 * the base.
 */
#pragma once

#include <quarlin/snmp/protocol/NotificationPdu.h>

namespace quarlin::snmp {

// SNMPv2-Trap (type 167).
class TrapV2Pdu : public NotificationPdu {
public:
    TrapV2Pdu() noexcept : NotificationPdu(kTrapV2) {}
};

}  // namespace quarlin::snmp

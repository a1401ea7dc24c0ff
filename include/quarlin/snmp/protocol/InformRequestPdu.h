/*
 * A NotificationPdu fixed at tag 166, so getAgentAddress gives the all-ones address text rather
 * than null.
 */
#pragma once

#include <quarlin/snmp/protocol/NotificationPdu.h>

namespace quarlin::snmp {

// InformRequest (type 166).
class InformRequestPdu : public NotificationPdu {
public:
    InformRequestPdu() noexcept : NotificationPdu(kInformRequest) {}
};

}  // namespace quarlin::snmp

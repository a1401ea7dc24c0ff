#pragma once

#include <cstdint>
#include <string>

#include <quarlin/snmp/protocol/Pdu.h>

namespace quarlin::snmp {

// The SNMPv2 notifications (InformRequest, SNMPv2-Trap): the Pdu fields plus
// an agent-address word, all ones, that nothing changes and nothing encodes.
class NotificationPdu : public Pdu {
public:
    // "255.255.255.255", owned by the PDU and valid while it lives.
    const char* getAgentAddress() const override;

protected:
    explicit NotificationPdu(PduType type) noexcept : Pdu(type) {}

private:
    // Network byte order; all ones reads the same in either order.
    std::uint32_t agentAddress_ = 0xFFFFFFFFu;
    mutable std::string agentAddressText_;
};

}  // namespace quarlin::snmp

#include <quarlin/snmp/protocol/NotificationPdu.h>

#include <cstring>

#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

// Formatted here rather than by the socket library, whose text lives in one
// buffer shared by every caller on the thread.
const char* NotificationPdu::getAgentAddress() const {
    if (agentAddressText_.empty()) {
        std::uint8_t octets[sizeof agentAddress_];
        std::memcpy(octets, &agentAddress_, sizeof octets);
        agentAddressText_ = dottedOctets(octets, sizeof octets);
    }
    return agentAddressText_.c_str();
}

}  // namespace quarlin::snmp

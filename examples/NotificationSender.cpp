// notification-sender: reports one event to a notification receiver twice,
// as an SNMPv1 Trap and as an SNMPv2-Trap, each in one UDP datagram.
//
//     notification-sender HOST [PORT [COMMUNITY]]
//
// PORT defaults to 162, where receivers listen, and COMMUNITY to "public".
// A receiver does not answer a trap, so the exit status says only that both
// datagrams went out; inform-sender shows a notification that is answered.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/transport/SocketLibrary.h>
#include <quarlin/snmp/transport/UdpTransport.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>

namespace {

constexpr std::int32_t kReceiverPort = quarlin::snmp::kSnmpTrapPort;
constexpr char kDefaultCommunity[] = "public";

// The event: disk /var of this sender is 93 % full. The enterprise arc 32473
// is the one set aside for examples; a real sender names its own.
constexpr char kEnterprise[] = "1.3.6.1.4.1.32473.1";
// Generic trap 6 (enterpriseSpecific): the specific number means something
// under the enterprise above, here "disk almost full".
constexpr std::int32_t kEnterpriseSpecific = 6;
constexpr std::int32_t kDiskAlmostFull = 3;
// The sender's up-time in hundredths of a second. Fixed here so that a
// receiver's log can be compared; a real agent gives its sysUpTime.
constexpr std::int32_t kUpTime = 123456;
// The address the SNMPv1 Trap names as its origin (a documentation address).
constexpr char kAgentAddress[] = "192.0.2.10";
// SNMPv2 notifications carry a request-id too; receivers do not check it.
constexpr std::int32_t kRequestId = 1001;

constexpr char kDiskNameOid[] = "1.3.6.1.4.1.32473.1.1.0";
constexpr char kDiskUsedOid[] = "1.3.6.1.4.1.32473.1.2.0";
constexpr char kDiskName[] = "/var";
constexpr std::int32_t kDiskUsedPercent = 93;

// Appends the event's two bindings. Every object made with new here is
// handed over: the binding owns its name and value, the message owns the
// binding, and the message deletes them all.
void addEventBindings(quarlin::snmp::SnmpMessage& message) {
    message.addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(kDiskNameOid),
                                                  new quarlin::snmp::OctetStringValue(kDiskName)));
    message.addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(kDiskUsedOid),
                                                  new quarlin::snmp::IntegerValue(kDiskUsedPercent)));
}

// SNMPv1 Trap (PDU type 164, version 0): the event's origin travels in the
// PDU's own fields.
std::unique_ptr<quarlin::snmp::SnmpMessage> buildTrap(const char* community) {
    auto trap = std::make_unique<quarlin::snmp::SnmpMessage>(quarlin::snmp::kTrap, quarlin::snmp::kSnmpVersion1);
    trap->setCommunity(community);
    trap->setEnterprise(kEnterprise);
    trap->setAgentAddress(kAgentAddress);
    trap->setGenericTrap(kEnterpriseSpecific);
    trap->setSpecificTrap(kDiskAlmostFull);
    trap->setTimestamp(kUpTime);
    addEventBindings(*trap);
    return trap;
}

// SNMPv2-Trap (PDU type 167, version 1 for SNMPv2c): the same facts travel
// as the first two bindings, sysUpTime.0 and snmpTrapOID.0, which
// setTrapInfo puts in front of the others. For an enterprise-specific trap
// the trap's identifier is enterprise.0.specific.
std::unique_ptr<quarlin::snmp::SnmpMessage> buildTrapV2(const char* community) {
    auto trap = std::make_unique<quarlin::snmp::SnmpMessage>(quarlin::snmp::kTrapV2, quarlin::snmp::kSnmpVersion2c);
    trap->setCommunity(community);
    trap->setRequestId(kRequestId);
    trap->setTrapInfo(kUpTime, kEnterprise, kEnterpriseSpecific, kDiskAlmostFull);
    addEventBindings(*trap);
    return trap;
}

// The port argument as a number from 1 to 65535, or 0 when it is not one.
std::int32_t parsePort(const char* text) {
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && port >= 1 && port <= 65535 ? static_cast<std::int32_t>(port) : 0;
}

// Sends message and says so: true when it went out.
bool sendAndReport(quarlin::snmp::UdpTransport& transport, const quarlin::snmp::SnmpMessage& message, const char* what,
                   const char* host, std::int32_t port) {
    const std::int32_t sent = transport.send(message);
    if (sent == 0) {
        std::fprintf(stderr, "notification-sender: the %s could not be sent (error %d)\n", what,
                     static_cast<int>(transport.getLastError()));
        return false;
    }
    std::printf("sent an %s to %s port %d: %d octets\n", what, host, static_cast<int>(port), static_cast<int>(sent));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::int32_t port = argc > 2 ? parsePort(argv[2]) : kReceiverPort;
    if (argc < 2 || argc > 4 || port == 0) {
        std::fprintf(stderr, "usage: notification-sender HOST [PORT [COMMUNITY]]\n");
        return 2;
    }
    const char* host = argv[1];
    const char* community = argc > 3 ? argv[3] : kDefaultCommunity;

    // The socket library must be running while the transport lives (it is
    // needed on Windows; elsewhere this does nothing). Locals end in reverse
    // order, so it stops after the transport is gone.
    const quarlin::snmp::SocketLibrary sockets;
    quarlin::snmp::UdpTransport transport(port, host);
    if (!transport.isReady()) {
        std::fprintf(stderr, "notification-sender: no socket for %s (error %d)\n", host,
                     static_cast<int>(transport.getLastError()));
        return 1;
    }

    // The messages stay ours: send only encodes them.
    const std::unique_ptr<quarlin::snmp::SnmpMessage> trap = buildTrap(community);
    const std::unique_ptr<quarlin::snmp::SnmpMessage> trapV2 = buildTrapV2(community);
    const bool trapSent = sendAndReport(transport, *trap, "SNMPv1 Trap", host, port);
    const bool trapV2Sent = sendAndReport(transport, *trapV2, "SNMPv2-Trap", host, port);
    return trapSent && trapV2Sent ? 0 : 1;
}

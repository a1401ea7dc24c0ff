// inform-sender: reports one event as an InformRequest, a notification that
// the receiver acknowledges, and waits for that acknowledgement.
//
//     inform-sender HOST [PORT [COMMUNITY]]
//
// PORT defaults to 162, where receivers listen, and COMMUNITY to "public".
// The acknowledgement is a GetResponse with the inform's request-id. Without
// one within a second the inform is sent again, three times in all. Exit
// status 0 only when the acknowledgement came; 1 when it did not; 2 after a
// wrong command line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/transport/SocketLibrary.h>
#include <quarlin/snmp/transport/UdpTransport.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>

namespace {

constexpr std::int32_t kReceiverPort = quarlin::snmp::kSnmpTrapPort;
constexpr char kDefaultCommunity[] = "public";
constexpr std::int32_t kAttempts = 3;
constexpr std::int32_t kWaitSeconds = 1;

// The event: the nightly backup finished. The enterprise arc 32473 is the
// one set aside for examples; a real sender names its own.
constexpr char kEnterprise[] = "1.3.6.1.4.1.32473.1";
constexpr std::int32_t kEnterpriseSpecific = 6;
constexpr std::int32_t kBackupFinished = 7;
// Fixed so that the receiver's log can be compared; a real agent gives its
// sysUpTime.
constexpr std::int32_t kUpTime = 654321;
// Tells the acknowledgement of this inform from any other datagram. A
// program that sends many informs gives each a new one; a repeated inform
// keeps its own, so that the receiver sees it as the same notification.
constexpr std::int32_t kRequestId = 4242;
constexpr char kJobNameOid[] = "1.3.6.1.4.1.32473.1.3.0";
constexpr char kJobName[] = "nightly backup";

// InformRequest (PDU type 166, version 1 for SNMPv2c). setTrapInfo puts
// sysUpTime.0 and snmpTrapOID.0 (enterprise.0.specific) in front of the
// event's own binding. The binding and its name and value are handed over
// to the message, which deletes them.
std::unique_ptr<quarlin::snmp::SnmpMessage> buildInform(const char* community) {
    auto inform =
        std::make_unique<quarlin::snmp::SnmpMessage>(quarlin::snmp::kInformRequest, quarlin::snmp::kSnmpVersion2c);
    inform->setCommunity(community);
    inform->setRequestId(kRequestId);
    inform->setTrapInfo(kUpTime, kEnterprise, kEnterpriseSpecific, kBackupFinished);
    inform->addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(kJobNameOid),
                                                  new quarlin::snmp::OctetStringValue(kJobName)));
    return inform;
}

// Why reply does not acknowledge the inform; null when it does.
const char* mismatch(const quarlin::snmp::SnmpMessage& reply) {
    if (reply.getPduType() != quarlin::snmp::kGetResponse) return "not a GetResponse";
    if (reply.getRequestId() != kRequestId) return "another request-id";
    if (reply.getErrorStatus() != 0) return "an error-status";
    return nullptr;
}

// The acknowledgement and the bindings it echoes. Every text belongs to
// reply and lives as long as it does.
void printAcknowledgement(const quarlin::snmp::SnmpMessage& reply, const char* host, std::int32_t port) {
    std::printf("acknowledged by %s port %d: GetResponse, request-id %d, error-status %d\n", host,
                static_cast<int>(port), static_cast<int>(reply.getRequestId()),
                static_cast<int>(reply.getErrorStatus()));
    const std::int32_t count = reply.getVarBindCount();
    for (std::int32_t position = 1; position <= count; ++position) {
        std::printf("  %s = %s: %s\n", reply.getVarBindName(position), reply.getVarBindType(position),
                    reply.getVarBindValue(position));
    }
}

// The port argument as a number from 1 to 65535, or 0 when it is not one.
std::int32_t parsePort(const char* text) {
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && port >= 1 && port <= 65535 ? static_cast<std::int32_t>(port) : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::int32_t port = argc > 2 ? parsePort(argv[2]) : kReceiverPort;
    if (argc < 2 || argc > 4 || port == 0) {
        std::fprintf(stderr, "usage: inform-sender HOST [PORT [COMMUNITY]]\n");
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
        std::fprintf(stderr, "inform-sender: no socket for %s (error %d)\n", host,
                     static_cast<int>(transport.getLastError()));
        return 1;
    }
    transport.setTimeout(kWaitSeconds);

    const std::unique_ptr<quarlin::snmp::SnmpMessage> inform = buildInform(community);
    for (std::int32_t attempt = 1; attempt <= kAttempts; ++attempt) {
        if (transport.send(*inform) == 0) {
            std::fprintf(stderr, "inform-sender: the inform could not be sent (error %d)\n",
                         static_cast<int>(transport.getLastError()));
            return 1;
        }
        // receive decodes the next datagram from any sender into a new
        // message, which is ours to delete: null after the wait or when the
        // datagram does not decode.
        const std::unique_ptr<quarlin::snmp::SnmpMessage> reply(transport.receive());
        if (!reply) {
            std::printf("no acknowledgement within %d s (attempt %d of %d)\n", static_cast<int>(kWaitSeconds),
                        static_cast<int>(attempt), static_cast<int>(kAttempts));
            continue;
        }
        if (const char* why = mismatch(*reply)) {
            std::printf("ignored a reply: %s (PDU type %u, request-id %d)\n", why,
                        static_cast<unsigned>(reply->getPduType()), static_cast<int>(reply->getRequestId()));
            continue;
        }
        printAcknowledgement(*reply, host, port);
        return 0;
    }
    std::printf("not acknowledged by %s port %d\n", host, static_cast<int>(port));
    return 1;
}

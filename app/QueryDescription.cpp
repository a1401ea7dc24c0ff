#include "app/QueryDescription.h"

#include <cstdint>
#include <memory>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/protocol/WellKnownOids.h>
#include <quarlin/snmp/transport/SocketLibrary.h>
#include <quarlin/snmp/transport/UdpTransport.h>
#include <quarlin/snmp/values/OidValue.h>

namespace quarlin {
namespace {

// The tool's own choices; the protocol's numbers come from the library.
constexpr std::int32_t kRequestId = 123;
constexpr std::int32_t kReplyTimeoutSeconds = 10;

bool isSuccess(const snmp::SnmpMessage* reply) {
    return reply != nullptr && reply->getRequestId() == kRequestId && reply->getErrorStatus() == 0;
}

// Builds, sends and judges; the locals go in reverse order of creation:
// reply, transport, request.
void exchange(const char* host, const char* community, Reporter& reporter) {
    auto request = std::make_unique<snmp::SnmpMessage>(snmp::kGetRequest, snmp::kSnmpVersion1);
    request->setCommunity(community);
    request->setRequestId(kRequestId);
    request->addVarBind(new snmp::VarBind(new snmp::OidValue(snmp::kSysDescr0), nullptr));

    auto transport = std::make_unique<snmp::UdpTransport>(snmp::kSnmpAgentPort, host);
    transport->setTimeout(kReplyTimeoutSeconds);

    // A failed send is not judged on its own: the wait that follows ends
    // the query either way.
    transport->send(*request);
    const std::unique_ptr<snmp::SnmpMessage> reply(transport->receive());

    if (isSuccess(reply.get())) {
        // The description belongs to the reply, which outlives this call.
        reporter.reportDescription(reply->getVarBindValue(1));
    } else {
        reporter.reportFailure();
    }
}

}  // namespace

void queryDescription(const char* host, const char* community, Reporter& reporter) {
    // A failed start leaves the transport's socket calls failing, which ends
    // on the failure path; the library stops after everything else is gone.
    const snmp::SocketLibrary sockets;
    exchange(host, community, reporter);
}

}  // namespace quarlin

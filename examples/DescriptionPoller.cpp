// description-poller: asks many devices for their description at once,
// with the library's Poller over one socket per address family, and prints
// one line per device in the order given.
//
//     description-poller COMMUNITY ADDRESS...
//
// Each ADDRESS is an IPv4 or IPv6 address literal or a host name; names are
// looked up on the resolver's threads while the others are already asked.
// Exit status 0 when every device answered.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include <quarlin/snmp/polling/NameResolver.h>
#include <quarlin/snmp/polling/Poller.h>
#include <quarlin/snmp/polling/UdpChannel.h>
#include <quarlin/snmp/transport/SocketLibrary.h>
#include <quarlin/snmp/transport/UdpTransport.h>

namespace {

constexpr auto kAgentPort = static_cast<std::uint16_t>(quarlin::snmp::kSnmpAgentPort);

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: description-poller COMMUNITY ADDRESS...\n");
        return 2;
    }
    // Windows Sockets 2.2 for the channel; elsewhere nothing to start.
    const quarlin::snmp::SocketLibrary sockets(2, 2);
    quarlin::snmp::UdpChannel channel;
    quarlin::snmp::SteadyPollClock clock;
    // The defaults: sysDescr.0 over SNMPv1, 10 s per device in 4 tries.
    quarlin::snmp::Poller poller(channel, clock, quarlin::snmp::PollSettings{});
    quarlin::snmp::NameResolver resolver;

    for (int i = 2; i < argc; ++i) {
        const std::size_t device = poller.addDevice(argv[1]);
        if (const std::optional<quarlin::snmp::Endpoint> address = quarlin::snmp::parseAddress(argv[i], kAgentPort)) {
            poller.setAddress(device, *address);
        } else {
            resolver.lookUp(device, argv[i], kAgentPort);
        }
    }

    bool allAnswered = true;
    while (!poller.finished()) {
        for (const quarlin::snmp::NameResolver::Answer& answer : resolver.takeAnswers()) {
            if (answer.endpoint) {
                poller.setAddress(answer.ticket, *answer.endpoint);
            } else {
                poller.settleUnresolved(answer.ticket);
            }
        }
        // Short turns while names are outstanding, so their devices start soon.
        poller.run(resolver.outstanding() > 0 ? std::chrono::milliseconds(10) : std::chrono::milliseconds(200));
        poller.takeInOrder([&](std::size_t device, const quarlin::snmp::PollResult& result) {
            const char* host = argv[device + 2];
            if (result.status == quarlin::snmp::PollStatus::Answered) {
                std::printf("%s: %s\n", host, result.values[0].c_str());
            } else {
                std::printf("%s: %s\n", host, quarlin::snmp::statusName(result.status));
                allAnswered = false;
            }
        });
    }
    return allAnswered ? 0 : 1;
}

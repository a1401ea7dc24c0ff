// quarlin-poll: the front end wired to the real socket, clock and resolver.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/NameResolver.h>
#include <quarlin/snmp/polling/PollClock.h>
#include <quarlin/snmp/polling/UdpChannel.h>
#include <quarlin/snmp/transport/SocketLibrary.h>
#include "platform/Terminal.h"
#include "poller/DeviceList.h"
#include "poller/PollRun.h"
#include "poller/Program.h"
#include "poller/Progress.h"
#include "poller/Summary.h"

namespace {

// The system's resolver, started on the first name: a list of addresses
// alone starts no thread.
class ResolverLookup : public quarlin::poll::NameLookup {
public:
    // The resolver is created on the first lookUp, so a list of literal addresses never creates
    // it.
    void lookUp(std::size_t ticket, const std::string& name, std::uint16_t port) override {
        if (!resolver_) resolver_ = std::make_unique<quarlin::snmp::NameResolver>();
        resolver_->lookUp(ticket, name, port);
    }
    std::vector<quarlin::snmp::NameResolver::Answer> takeAnswers() override {
        // Before the first lookup there is no resolver: there are no answers to take and none
        // outstanding.
        return resolver_ ? resolver_->takeAnswers() : std::vector<quarlin::snmp::NameResolver::Answer>{};
    }
    std::size_t outstanding() const override { return resolver_ ? resolver_->outstanding() : 0; }

private:
    std::unique_ptr<quarlin::snmp::NameResolver> resolver_;
};

// A failure that stops the run: status 2.
int stop(const std::string& message) {
    std::fprintf(stderr, "quarlin-poll: %s\n", message.c_str());
    return 2;
}

int pollLists(const quarlin::poll::PollOptions& options) {
    using quarlin::snmp::Endpoint;
    using quarlin::snmp::UdpChannel;

    std::vector<quarlin::poll::ListedDevice> devices;
    // The lists are read before any socket is opened. A read failure stops the run with status 2,
    // while malformed lines only count toward the summary and the exit status.
    const quarlin::poll::ListReading reading = quarlin::poll::readLists(options.lists, stdin, stderr, devices);
    if (!reading.failure.empty()) return stop(reading.failure);

    // Held as a local for the whole of pollLists, so the socket library stays started while the
    // channel is in use.
    const quarlin::snmp::SocketLibrary sockets(2, 2);
    if (!sockets.started()) return stop("the system's sockets (Windows Sockets 2.2) could not be started");
    UdpChannel channel;
    // The run goes on with one address family when only that one opened; it stops only when
    // neither is ready.
    if (!channel.ready(Endpoint::Family::Ipv4) && !channel.ready(Endpoint::Family::Ipv6)) {
        return stop("no UDP socket could be opened");
    }
    quarlin::snmp::SteadyPollClock clock;
    ResolverLookup names;
    // The line is shown only on a terminal standard error and without quiet. It is cleared before
    // results whenever standard output is a terminal too, treating the two as one screen.
    quarlin::poll::ProgressLine progress(stderr, !options.quiet && quarlin::platform::isTerminal(stderr),
                                         quarlin::platform::isTerminal(stdout));

    const quarlin::poll::RunTotals totals =
        quarlin::poll::pollDevices(devices, options, channel, clock, names, stdout, progress);

    // The summary is written even after a failed write of results, before that failure turns the
    // status into 2.
    std::fputs(quarlin::poll::summaryText(totals.tally, totals.counters, reading.malformedLines).c_str(), stderr);
    // The receive-buffer note is checked only for a family the run actually sent to.
    if (totals.askedIpv4) {
        std::fputs(quarlin::poll::receiveBufferNote("IPv4", UdpChannel::kDefaultReceiveBuffer,
                                                    channel.receiveBufferSize(Endpoint::Family::Ipv4))
                       .c_str(),
                   stderr);
    }
    if (totals.askedIpv6) {
        std::fputs(quarlin::poll::receiveBufferNote("IPv6", UdpChannel::kDefaultReceiveBuffer,
                                                    channel.receiveBufferSize(Endpoint::Family::Ipv6))
                       .c_str(),
                   stderr);
    }
    // A failed write of results takes precedence over the tally: the status is 2, not 0 or 1.
    if (totals.writeFailed) return stop("the results could not be written to standard output");
    return quarlin::poll::exitStatus(totals.tally, reading.malformedLines);
}

}  // namespace

// pollLists is passed to runProgram as the function that does the polling, and runProgram's return
// value becomes the process exit status.
int main(int argc, char* argv[]) { return quarlin::poll::runProgram(argc, argv, stdout, stderr, pollLists); }

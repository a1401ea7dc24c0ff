#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/DatagramChannel.h>
#include <quarlin/snmp/polling/NameResolver.h>
#include <quarlin/snmp/polling/PollClock.h>
#include <quarlin/snmp/polling/PollResult.h>
#include "poller/CommandLine.h"
#include "poller/DeviceList.h"
#include "poller/Progress.h"
#include "poller/Summary.h"

namespace quarlin::poll {

// Where host names are looked up while the devices are asked: a
// NameResolver in the program, a scripted stand-in in tests.
class NameLookup {
public:
    virtual ~NameLookup() = default;
    // As NameResolver's functions of the same names.
    virtual void lookUp(std::size_t ticket, const std::string& name, std::uint16_t port) = 0;
    virtual std::vector<snmp::NameResolver::Answer> takeAnswers() = 0;
    virtual std::size_t outstanding() const = 0;

protected:
    NameLookup() = default;
    NameLookup(const NameLookup&) = default;
    NameLookup& operator=(const NameLookup&) = default;
};

// What a run gives for its summary and exit status.
struct RunTotals {
    StatusTally tally;
    snmp::PollCounters counters;
    // A device of the family was given an address.
    bool askedIpv4 = false;
    bool askedIpv6 = false;
    // Writing a result failed; the run stopped there.
    bool writeFailed = false;
};

// Asks every device over channel with a Poller, looking names up through
// names (each name once, all at once at the start) while the addresses known
// are asked already. Writes the header, then each device's result on results
// as soon as every device before it has one, and keeps progress up to date.
RunTotals pollDevices(const std::vector<ListedDevice>& devices, const PollOptions& options,
                      snmp::DatagramChannel& channel, snmp::PollClock& clock, NameLookup& names, std::FILE* results,
                      ProgressLine& progress);

}  // namespace quarlin::poll

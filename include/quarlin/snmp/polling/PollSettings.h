#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/WellKnownOids.h>

namespace quarlin::snmp {

// How a Poller asks; a value out of range is taken as the nearest sound
// one (at least one try and one device in flight, a backoff of at least 1). The defaults suit a WAN: at 200 requests a
// second of about 50 octets, with replies of a few hundred, the run stays well under a megabit each way, and with at
// most 128 requests in flight the replies that can be on their way at once (128 of at most 1500 octets) fit in the
// smallest receive buffer a system gives a socket by default (212 992
// octets on Linux), so a burst of answers is never dropped for lack of room.
struct PollSettings {
    // kSnmpVersion1 or kSnmpVersion2c.
    std::int32_t version = kSnmpVersion1;
    // Dotted object identifiers, asked for together in one GetRequest.
    std::vector<std::string> objects{kSysDescr0};
    // A device's whole time, from its first try; it is "no reply" only once
    // this is spent.
    std::chrono::milliseconds timePerDevice{10000};
    // Tries sharing that time, each waiting backoff times longer than the
    // one before: 4 tries in 10 s wait 0.67 s, 1.33 s, 2.67 s and 5.33 s.
    // With 10% of datagrams lost each way, 4 tries leave about 1 answering
    // device in 800 without an answer (0.19^4); 3 would leave 1 in 150.
    std::int32_t tries = 4;
    double backoff = 2.0;
    // Datagrams sent per second, retries included.
    double rate = 200.0;
    // Devices that may have a request in flight at once.
    std::size_t window = 128;
};

}  // namespace quarlin::snmp

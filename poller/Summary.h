#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <quarlin/snmp/polling/PollResult.h>

namespace quarlin::poll {

// How many devices ended in each status.
class StatusTally {
public:
    void add(snmp::PollStatus status) noexcept;
    std::size_t count(snmp::PollStatus status) const noexcept;
    std::size_t devices() const noexcept { return devices_; }

private:
    std::array<std::size_t, 7> counts_{};
    std::size_t devices_ = 0;
};

// The summary for standard error, lines ends included, each line starting
// "quarlin-poll: ": the devices per status (and the malformed list lines),
// the replies that belong to no result (late, duplicate, from another
// address, unmatched, undecodable), and what was sent.
std::string summaryText(const StatusTally& tally, const snmp::PollCounters& counters, std::size_t malformedLines);

// A line for standard error when a socket got a smaller receive buffer than
// asked (got as the system reads it back); empty otherwise. Linux reads back
// twice what it accounts for data: a buffer it cut to less than asked but
// more than half is not told, which leaves it ample still.
std::string receiveBufferNote(const char* family, std::size_t asked, std::size_t got);

// 0 when every device answered and every list line was read; 1 otherwise.
int exitStatus(const StatusTally& tally, std::size_t malformedLines) noexcept;

}  // namespace quarlin::poll

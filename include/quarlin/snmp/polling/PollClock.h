#pragma once

#include <chrono>

namespace quarlin::snmp {

// The time a Poller runs by: monotonic, from an arbitrary start.
class PollClock {
public:
    virtual ~PollClock() = default;
    virtual std::chrono::nanoseconds now() = 0;

protected:
    PollClock() = default;
    PollClock(const PollClock&) = default;
    PollClock& operator=(const PollClock&) = default;
};

// The system's steady clock.
class SteadyPollClock : public PollClock {
public:
    std::chrono::nanoseconds now() override;
};

}  // namespace quarlin::snmp

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <quarlin/snmp/polling/DatagramChannel.h>
#include <quarlin/snmp/polling/Endpoint.h>
#include <quarlin/snmp/polling/PollClock.h>
#include <quarlin/snmp/polling/PollResult.h>
#include <quarlin/snmp/polling/PollSettings.h>

namespace quarlin::snmp {

// Asks many devices for the same objects over one channel, many requests in
// flight at once, and settles every device with one result.
//
// - Sends are paced by a rate (a token bucket, so a coarse system timer
//   still gives the rate) and bounded by a window of devices in flight.
// - Each device has its own request-id, from an unpredictable start and
//   unique in the run, the same for all its tries: a late answer to an
//   earlier try still counts.
// - A reply is matched by request-id, version and community; one from
//   another endpoint than the one asked is taken but flagged. Duplicate,
//   late and unmatched replies are counted and never given to a device.
// - Only devices without an answer are asked again, within their time; a
//   device is "no reply" only once its whole time is spent.
//
// Single-threaded: the caller adds devices, gives their addresses as they
// become known, and calls run until finished. The channel and the clock
// are the caller's and must outlive the poller.
class Poller {
public:
    Poller(DatagramChannel& channel, PollClock& clock, const PollSettings& settings);
    ~Poller();
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    // Adds a device asked with community; it waits for its address. Gives
    // its index, the order of adding: results come out in that order.
    std::size_t addDevice(const std::string& community);
    // The device's address: it is asked from now on.
    void setAddress(std::size_t device, const Endpoint& address);
    // The device's name gave no address: it is settled at once.
    void settleUnresolved(std::size_t device);

    // One turn: waits for a reply or for the next thing to do, at most
    // maxWait, then takes every datagram there is, asks again where a try's
    // time is up, settles devices whose time is spent and sends what the
    // rate and the window allow.
    void run(std::chrono::nanoseconds maxWait);
    // Every device added is settled.
    bool finished() const noexcept;

    // Calls sink with each settled device whose predecessors have all been
    // handed out, in the order of adding; each device once.
    void takeInOrder(const std::function<void(std::size_t device, const PollResult& result)>& sink);

    const PollResult& result(std::size_t device) const;
    // The request-id of the device's requests.
    std::int32_t requestId(std::size_t device) const;
    std::size_t deviceCount() const noexcept;
    const PollCounters& counters() const noexcept;
    PollProgress progress() const noexcept;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace quarlin::snmp

/*
 * Provides the test doubles for the poller: a clock that moves only when advance is called, and a
 * DatagramChannel that records sends and hands out queued inputs. ScriptedChannel holds a
 * FakeClock by reference, stamps each send with its time, and advances it in wait only when
 * nothing is queued. deliver and reportUnreachable queue inputs that receive hands out first in,
 * first out. The clock must outlive the channel.
 */
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include <quarlin/snmp/polling/DatagramChannel.h>
#include <quarlin/snmp/polling/PollClock.h>

namespace quarlin::test {

// A clock that moves only when told.
class FakeClock : public quarlin::snmp::PollClock {
public:
    std::chrono::nanoseconds now() override { return now_; }
    void advance(std::chrono::nanoseconds by) { now_ += by; }

private:
    std::chrono::nanoseconds now_{0};
};

// A channel that records what is sent, hands out what a test put in its
// inbox, and whose wait moves the fake clock by the whole limit unless
// something is there to receive. No socket, no sleeping.
class ScriptedChannel : public quarlin::snmp::DatagramChannel {
public:
    struct Sent {
        std::chrono::nanoseconds at;
        quarlin::snmp::Endpoint to;
        std::vector<std::uint8_t> octets;
    };

    explicit ScriptedChannel(FakeClock& clock) : clock_(clock) {}

    SendResult send(const quarlin::snmp::Endpoint& to, const std::uint8_t* octets, std::size_t length) override {
        // Each Busy answer uses up one of busySends and records nothing in sent.
        if (busySends > 0) {
            --busySends;
            return SendResult::Busy;
        }
        sent.push_back(Sent{clock_.now(), to, std::vector<std::uint8_t>(octets, octets + length)});
        return SendResult::Sent;
    }

    Received receive(std::uint8_t* buffer, std::size_t capacity) override {
        while (!inbox_.empty()) {
            Pending next = inbox_.front();
            inbox_.pop_front();
            // An entry larger than the caller's buffer is dropped without trace, and the next one
            // is tried.
            if (next.octets.size() > capacity) {
                continue;
            }
            std::copy(next.octets.begin(), next.octets.end(), buffer);
            Received received;
            // An unreachable report carries no octets, so its length is 0.
            received.kind = next.unreachable ? Received::Kind::Unreachable : Received::Kind::Datagram;
            received.from = next.from;
            received.length = next.octets.size();
            return received;
        }
        // With the inbox empty, a default-constructed Received is returned.
        return Received{};
    }

    void wait(std::chrono::nanoseconds limit) override {
        waits.push_back(limit);
        // When something is queued, the clock stays put, so the poller takes it at the same fake
        // time.
        if (inbox_.empty()) {
            clock_.advance(limit);
        }
    }

    void deliver(const quarlin::snmp::Endpoint& from, std::vector<std::uint8_t> octets) {
        inbox_.push_back(Pending{from, std::move(octets), false});
    }
    void reportUnreachable(const quarlin::snmp::Endpoint& at) { inbox_.push_back(Pending{at, {}, true}); }

    std::vector<Sent> sent;
    // The limit of every wait call, in order, including those that did not move the clock.
    std::vector<std::chrono::nanoseconds> waits;
    // The number of coming send calls to answer Busy before sends are recorded again.
    int busySends = 0;

private:
    struct Pending {
        quarlin::snmp::Endpoint from;
        std::vector<std::uint8_t> octets;
        bool unreachable;
    };

    FakeClock& clock_;
    std::deque<Pending> inbox_;
};

}  // namespace quarlin::test

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include <quarlin/snmp/polling/Endpoint.h>

namespace quarlin::snmp {

// What a Poller sends and receives through: datagrams to and from many
// endpoints over one socket per address family. UdpChannel is the real one;
// tests put a scripted one in its place.
class DatagramChannel {
public:
    enum class SendResult : std::uint8_t {
        Sent,
        // Nothing sent for now (the system's buffers are full): try again later.
        Busy,
        // Never sendable (no socket for the family, no route): not sent.
        Failed,
    };

    struct Received {
        enum class Kind : std::uint8_t {
            // Nothing more to read now.
            Nothing,
            // A datagram of length octets from `from`.
            Datagram,
            // The system reported that `from` refused a datagram sent to it
            // (an ICMP port unreachable).
            Unreachable,
        };
        Kind kind = Kind::Nothing;
        Endpoint from;
        std::size_t length = 0;
    };

    virtual ~DatagramChannel() = default;

    virtual SendResult send(const Endpoint& to, const std::uint8_t* octets, std::size_t length) = 0;
    // Takes the next datagram or report without waiting. A datagram longer
    // than capacity is dropped whole, never cut. Never writes past capacity.
    virtual Received receive(std::uint8_t* buffer, std::size_t capacity) = 0;
    // Waits until something can be received, or at most limit.
    virtual void wait(std::chrono::nanoseconds limit) = 0;

protected:
    DatagramChannel() = default;
    DatagramChannel(const DatagramChannel&) = default;
    DatagramChannel& operator=(const DatagramChannel&) = default;
};

}  // namespace quarlin::snmp

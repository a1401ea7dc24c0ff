#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <quarlin/snmp/polling/DatagramChannel.h>

namespace quarlin::snmp {

// The real channel: one unconnected, non-blocking UDP socket per address
// family (IPv6 where the system has it), each bound to any local address
// and a free port, for every endpoint a Poller asks.
//
// - The receive buffer of each socket is enlarged to the size asked and
//   read back, so a caller can report a system that clamps it.
// - Where the system tells which endpoint refused a datagram (an ICMP port
//   unreachable), receive gives it as Unreachable. Windows' reports of that
//   kind on UDP sockets, which name no endpoint and would fail every later
//   receive of the shared socket, are switched off.
// - A datagram too long for the caller's buffer is dropped whole.
//
// Needs a running SocketLibrary, version 2.2 on Windows.
class UdpChannel : public DatagramChannel {
public:
    static constexpr std::size_t kDefaultReceiveBuffer = std::size_t{4} << 20;

    explicit UdpChannel(std::size_t receiveBuffer = kDefaultReceiveBuffer);
    ~UdpChannel() override;
    UdpChannel(const UdpChannel&) = delete;
    UdpChannel& operator=(const UdpChannel&) = delete;

    // The family's socket is open.
    bool ready(Endpoint::Family family) const noexcept;
    // Octets of receive buffer the system gave the family's socket, as read
    // back (Linux reports twice what it accounts for data); 0 without one.
    std::size_t receiveBufferSize(Endpoint::Family family) const noexcept;

    SendResult send(const Endpoint& to, const std::uint8_t* octets, std::size_t length) override;
    Received receive(std::uint8_t* buffer, std::size_t capacity) override;
    void wait(std::chrono::nanoseconds limit) override;

private:
    struct Sockets;
    std::unique_ptr<Sockets> sockets_;
};

}  // namespace quarlin::snmp

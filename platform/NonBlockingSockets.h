#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Sockets.h"

namespace quarlin::platform {

// An IPv4 or IPv6 endpoint in plain octets, network order, and a port in host order.
struct IpEndpoint {
    bool ipv6 = false;
    std::uint8_t octets[16] = {};
    std::uint16_t port = 0;
};

enum class SendStatus : std::uint8_t { Sent, WouldBlock, Failed };
enum class ReceiveStatus : std::uint8_t { Nothing, Datagram, Unreachable };

// A non-blocking UDP socket of the family, bound to any local address and a
// free port (an IPv6 one takes IPv6 only), that reports which destination
// refused a datagram where the system can, and never fails a receive for
// such a report where it cannot. kInvalidSocket when it cannot be had.
SocketHandle openNonBlockingDatagramSocket(bool ipv6) noexcept;

// Asks for a receive buffer of size octets and gives what the system says
// it has after that (0 when it cannot be read).
std::size_t enlargeReceiveBuffer(SocketHandle handle, std::size_t size) noexcept;

// Sends one datagram without waiting.
SendStatus sendDatagram(SocketHandle handle, const IpEndpoint& to, const std::uint8_t* octets,
                        std::size_t length) noexcept;

// Takes the next datagram (into octets, at most capacity; a longer one is
// dropped whole and the next one taken) or, where the system keeps them,
// the next report of a destination that refused one (from is then that
// destination), without waiting. Such reports are looked for only when
// reportsPending is set (waitForAny sets it) or a receive fails because of
// one; it is left set while more may be there and cleared once none is.
ReceiveStatus receiveDatagram(SocketHandle handle, std::uint8_t* octets, std::size_t capacity, std::size_t& length,
                              IpEndpoint& from, bool& reportsPending) noexcept;

// Waits until one of count handles (at most 2) has something to receive, at
// most microseconds (0 does not wait). reportsPending[i] is set when the
// system holds a refusal report for handles[i].
void waitForAny(const SocketHandle* handles, std::size_t count, std::int64_t microseconds,
                bool* reportsPending) noexcept;

// The first IPv4 address of name, else its first IPv6 address; false when
// it has none. May take as long as the system's resolver does.
bool lookUpHost(const char* name, IpEndpoint& address) noexcept;

}  // namespace quarlin::platform

/*
 * Sends and receives datagrams over two non-blocking UDP sockets, one for IPv4 and one for IPv6,
 * both opened at construction. send picks the socket by the destination's family and marks it
 * used. wait blocks on the used sockets and notes any refusal reports. receive alternates between
 * the sockets and returns one datagram or unreachable report per call. Endpoints are converted
 * field by field to and from the platform form.
 */
#include <quarlin/snmp/polling/UdpChannel.h>

#include <cstring>

#include "platform/NonBlockingSockets.h"

namespace quarlin::snmp {

namespace {

platform::IpEndpoint toPlatform(const Endpoint& endpoint) noexcept {
    platform::IpEndpoint converted;
    converted.ipv6 = endpoint.family == Endpoint::Family::Ipv6;
    std::memcpy(converted.octets, endpoint.octets.data(), sizeof converted.octets);
    converted.port = endpoint.port;
    return converted;
}

Endpoint fromPlatform(const platform::IpEndpoint& endpoint) noexcept {
    Endpoint converted;
    converted.family = endpoint.ipv6 ? Endpoint::Family::Ipv6 : Endpoint::Family::Ipv4;
    std::memcpy(converted.octets.data(), endpoint.octets, sizeof endpoint.octets);
    converted.port = endpoint.port;
    return converted;
}

}  // namespace

struct UdpChannel::Sockets {
    // Indexed by family: IPv4, IPv6.
    platform::SocketHandle handles[2] = {platform::kInvalidSocket, platform::kInvalidSocket};
    // The size enlargeReceiveBuffer returned for each family, or 0 where the socket did not open.
    std::size_t bufferSizes[2] = {0, 0};
    // A socket is received from and waited on only once something was sent
    // on it: a run of IPv4 devices never pays for the IPv6 socket.
    bool used[2] = {false, false};
    // The system may hold refusal reports for the socket.
    bool reportsPending[2] = {false, false};
    // Receives take turns between the families, so neither starves the other.
    std::size_t nextFamily = 0;

    // Closes only the handles that opened.
    ~Sockets() {
        for (const platform::SocketHandle handle : handles) {
            if (handle != platform::kInvalidSocket) {
                platform::closeSocket(handle);
            }
        }
    }
};

namespace {

// IPv4 maps to 0 and IPv6 to 1, the index into every Sockets array.
std::size_t familyIndex(Endpoint::Family family) noexcept { return family == Endpoint::Family::Ipv6 ? 1 : 0; }

}  // namespace

UdpChannel::UdpChannel(std::size_t receiveBuffer) : sockets_(std::make_unique<Sockets>()) {
    // A family whose socket fails to open stays invalid: ready reports false and sends to it fail,
    // while the other family still works.
    for (std::size_t family = 0; family < 2; ++family) {
        const platform::SocketHandle handle = platform::openNonBlockingDatagramSocket(family == 1);
        if (handle == platform::kInvalidSocket) {
            continue;
        }
        sockets_->handles[family] = handle;
        // Keeps the size enlargeReceiveBuffer returns, so receiveBufferSize reports that value
        // rather than the one requested.
        sockets_->bufferSizes[family] = platform::enlargeReceiveBuffer(handle, receiveBuffer);
    }
}

UdpChannel::~UdpChannel() = default;

bool UdpChannel::ready(Endpoint::Family family) const noexcept {
    return sockets_->handles[familyIndex(family)] != platform::kInvalidSocket;
}

std::size_t UdpChannel::receiveBufferSize(Endpoint::Family family) const noexcept {
    return sockets_->bufferSizes[familyIndex(family)];
}

DatagramChannel::SendResult UdpChannel::send(const Endpoint& to, const std::uint8_t* octets, std::size_t length) {
    const std::size_t family = familyIndex(to.family);
    const platform::SocketHandle handle = sockets_->handles[family];
    if (handle == platform::kInvalidSocket) {
        return SendResult::Failed;
    }
    // Marked before sending, so even a busy or failed send makes wait and receive start watching
    // this socket.
    sockets_->used[family] = true;
    switch (platform::sendDatagram(handle, toPlatform(to), octets, length)) {
        case platform::SendStatus::Sent:
            return SendResult::Sent;
        case platform::SendStatus::WouldBlock:
            return SendResult::Busy;
        // A send failure gives the same result as a missing socket.
        case platform::SendStatus::Failed:
            break;
    }
    return SendResult::Failed;
}

DatagramChannel::Received UdpChannel::receive(std::uint8_t* buffer, std::size_t capacity) {
    Received received;
    // Each family is tried at most once per call. nextFamily flips on every step, so the family
    // tried first alternates between calls.
    for (std::size_t turn = 0; turn < 2; ++turn) {
        const std::size_t family = sockets_->nextFamily;
        sockets_->nextFamily ^= 1;
        if (!sockets_->used[family]) {
            continue;
        }
        platform::IpEndpoint from;
        std::size_t length = 0;
        const platform::ReceiveStatus status = platform::receiveDatagram(
            sockets_->handles[family], buffer, capacity, length, from, sockets_->reportsPending[family]);
        // Nothing on this socket, so the other family is tried before nothing is reported.
        if (status == platform::ReceiveStatus::Nothing) {
            continue;
        }
        // Any status other than Datagram is reported as unreachable, with the sender taken from
        // the report.
        received.kind =
            status == platform::ReceiveStatus::Datagram ? Received::Kind::Datagram : Received::Kind::Unreachable;
        received.from = fromPlatform(from);
        received.length = length;
        return received;
    }
    // Neither socket had anything, so the default-constructed Received goes back.
    return received;
}

void UdpChannel::wait(std::chrono::nanoseconds limit) {
    platform::SocketHandle handles[2] = {};
    std::size_t families[2] = {};
    std::size_t count = 0;
    // Only used sockets are gathered; families remembers which family each slot came from.
    for (std::size_t family = 0; family < 2; ++family) {
        if (sockets_->used[family]) {
            handles[count] = sockets_->handles[family];
            families[count++] = family;
        }
    }
    bool reports[2] = {false, false};
    // Rounds up to whole microseconds so a short wait is not cut to zero: 1500 ns becomes 2499 ns,
    // which is 2 µs.
    const auto microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(limit + std::chrono::nanoseconds{999}).count();
    platform::waitForAny(handles, count, microseconds, reports);
    for (std::size_t i = 0; i < count; ++i) {
        // ORed in, so a report noticed here stays set until a later receive passes the flag to
        // receiveDatagram.
        sockets_->reportsPending[families[i]] = sockets_->reportsPending[families[i]] || reports[i];
    }
}

}  // namespace quarlin::snmp

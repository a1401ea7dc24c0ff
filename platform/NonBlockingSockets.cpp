#include "platform/NonBlockingSockets.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <mswsock.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/uio.h>
#endif

namespace quarlin::platform {

namespace {

// A sockaddr big enough for either family, and its length.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

SocketAddress toSocketAddress(const IpEndpoint& endpoint) noexcept {
    SocketAddress address;
    if (endpoint.ipv6) {
        sockaddr_in6 in6{};
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(endpoint.port);
        std::memcpy(&in6.sin6_addr, endpoint.octets, sizeof in6.sin6_addr);
        std::memcpy(&address.storage, &in6, sizeof in6);
        address.length = static_cast<socklen_t>(sizeof in6);
    } else {
        sockaddr_in in4{};
        in4.sin_family = AF_INET;
        in4.sin_port = htons(endpoint.port);
        std::memcpy(&in4.sin_addr, endpoint.octets, sizeof in4.sin_addr);
        std::memcpy(&address.storage, &in4, sizeof in4);
        address.length = static_cast<socklen_t>(sizeof in4);
    }
    return address;
}

// False for a family other than the two.
bool fromSocketAddress(const sockaddr_storage& storage, IpEndpoint& endpoint) noexcept {
    endpoint = IpEndpoint{};
    if (storage.ss_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &storage, sizeof in6);
        endpoint.ipv6 = true;
        endpoint.port = ntohs(in6.sin6_port);
        std::memcpy(endpoint.octets, &in6.sin6_addr, sizeof in6.sin6_addr);
        return true;
    }
    if (storage.ss_family == AF_INET) {
        sockaddr_in in4{};
        std::memcpy(&in4, &storage, sizeof in4);
        endpoint.port = ntohs(in4.sin_port);
        std::memcpy(endpoint.octets, &in4.sin_addr, sizeof in4.sin_addr);
        return true;
    }
    return false;
}

bool bindToAny(SocketHandle handle, bool ipv6) noexcept {
    IpEndpoint any;
    any.ipv6 = ipv6;
    const SocketAddress address = toSocketAddress(any);
    return bind(handle, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0;
}

// A datagram never needs more tries than this to get past reports of
// earlier refusals that the system hands to the next call.
constexpr int kMostAttempts = 8;

}  // namespace

#ifdef _WIN32

namespace {

#ifndef SIO_UDP_NETRESET
#define SIO_UDP_NETRESET _WSAIOW(IOC_VENDOR, 15)
#endif

// Windows fails the next receive of a UDP socket with WSAECONNRESET or
// WSAENETRESET after an ICMP report for any datagram it sent, without
// saying which destination it was about; on a socket shared by many
// destinations that would look like a failure of the socket. Switched off;
// where the switch is not known, receive takes those codes as harmless.
void switchOffResetReports(SocketHandle handle) noexcept {
    for (const DWORD control : {static_cast<DWORD>(SIO_UDP_CONNRESET), static_cast<DWORD>(SIO_UDP_NETRESET)}) {
        BOOL report = FALSE;
        DWORD returned = 0;
        WSAIoctl(handle, control, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
    }
}

}  // namespace

SocketHandle openNonBlockingDatagramSocket(bool ipv6) noexcept {
    const SocketHandle handle = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == kInvalidSocket) {
        return kInvalidSocket;
    }
    u_long nonBlocking = 1;
    DWORD v6Only = 1;
    const bool usable = ioctlsocket(handle, static_cast<long>(FIONBIO), &nonBlocking) == 0 &&
                        (!ipv6 || setsockopt(handle, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&v6Only),
                                             static_cast<int>(sizeof v6Only)) == 0) &&
                        bindToAny(handle, ipv6);
    if (!usable) {
        closeSocket(handle);
        return kInvalidSocket;
    }
    switchOffResetReports(handle);
    return handle;
}

SendStatus sendDatagram(SocketHandle handle, const IpEndpoint& to, const std::uint8_t* octets,
                        std::size_t length) noexcept {
    const SocketAddress address = toSocketAddress(to);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const int sent = sendto(handle, reinterpret_cast<const char*>(octets), static_cast<int>(length), 0,
                                reinterpret_cast<const sockaddr*>(&address.storage), address.length);
        if (sent >= 0) {
            return SendStatus::Sent;
        }
        const int error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK || error == WSAENOBUFS) {
            return SendStatus::WouldBlock;
        }
        if (error != WSAECONNRESET && error != WSAENETRESET && error != WSAEINTR) {
            return SendStatus::Failed;
        }
    }
    return SendStatus::Failed;
}

ReceiveStatus receiveDatagram(SocketHandle handle, std::uint8_t* octets, std::size_t capacity, std::size_t& length,
                              IpEndpoint& from, bool& reportsPending) noexcept {
    // Windows names no destination in its reports, and they are switched off.
    reportsPending = false;
    const int room = static_cast<int>(std::min<std::size_t>(capacity, 0x7FFFFFFF));
    for (;;) {
        SocketAddress address;
        address.length = static_cast<socklen_t>(sizeof address.storage);
        const int received = recvfrom(handle, reinterpret_cast<char*>(octets), room, 0,
                                      reinterpret_cast<sockaddr*>(&address.storage), &address.length);
        if (received >= 0) {
            if (!fromSocketAddress(address.storage, from)) {
                continue;
            }
            length = static_cast<std::size_t>(received);
            return ReceiveStatus::Datagram;
        }
        const int error = WSAGetLastError();
        // Too long for the buffer: dropped whole. A reset report: harmless.
        if (error != WSAEMSGSIZE && error != WSAECONNRESET && error != WSAENETRESET && error != WSAEINTR) {
            return ReceiveStatus::Nothing;
        }
    }
}

void waitForAny(const SocketHandle* handles, std::size_t count, std::int64_t microseconds,
                bool* reportsPending) noexcept {
    for (std::size_t i = 0; i < count; ++i) reportsPending[i] = false;
    // A Windows fd_set is a counted list of handles, so any handle fits.
    fd_set readable;
    FD_ZERO(&readable);
    for (std::size_t i = 0; i < count && i < FD_SETSIZE; ++i) FD_SET(handles[i], &readable);
    timeval limit{};
    const std::int64_t wait = std::max<std::int64_t>(microseconds, 0);
    limit.tv_sec = static_cast<long>(wait / 1000000);
    limit.tv_usec = static_cast<long>(wait % 1000000);
    if (readable.fd_count == 0) {
        Sleep(static_cast<DWORD>(wait / 1000));
        return;
    }
    select(0, &readable, nullptr, nullptr, &limit);
}

#else

namespace {

bool isRefusal(const sock_extended_err& report) noexcept { return report.ee_errno == ECONNREFUSED; }

// The next report of the socket's error queue: true with to set to the
// destination of the datagram it is about, when that destination refused it.
// Reports of other kinds (host unreachable, ...) are read and passed over.
bool takeRefusal(SocketHandle handle, IpEndpoint& to) noexcept {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        sockaddr_storage destination{};
        char control[512];
        std::uint8_t ignored[1];
        iovec part{ignored, sizeof ignored};
        msghdr message{};
        message.msg_name = &destination;
        message.msg_namelen = sizeof destination;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (recvmsg(handle, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) {
            return false;
        }
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
            const bool report = (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_RECVERR) ||
                                (header->cmsg_level == IPPROTO_IPV6 && header->cmsg_type == IPV6_RECVERR);
            if (!report || header->cmsg_len < CMSG_LEN(sizeof(sock_extended_err))) {
                continue;
            }
            sock_extended_err extended{};
            std::memcpy(&extended, CMSG_DATA(header), sizeof extended);
            if (isRefusal(extended) && fromSocketAddress(destination, to)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

SocketHandle openNonBlockingDatagramSocket(bool ipv6) noexcept {
    const SocketHandle handle = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle == kInvalidSocket) {
        return kInvalidSocket;
    }
    const int on = 1;
    // The error queue names the destination an ICMP report is about.
    const bool usable = (ipv6 ? setsockopt(handle, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) == 0 &&
                                    setsockopt(handle, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on) == 0
                              : setsockopt(handle, IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0) &&
                        bindToAny(handle, ipv6);
    if (!usable) {
        closeSocket(handle);
        return kInvalidSocket;
    }
    return handle;
}

SendStatus sendDatagram(SocketHandle handle, const IpEndpoint& to, const std::uint8_t* octets,
                        std::size_t length) noexcept {
    const SocketAddress address = toSocketAddress(to);
    // A refusal reported for an earlier datagram, to any destination, fails
    // the next call once and sends nothing: that call is made again.
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        if (sendto(handle, octets, length, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address.storage),
                   address.length) >= 0) {
            return SendStatus::Sent;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) {
            return SendStatus::WouldBlock;
        }
        if (errno != ECONNREFUSED && errno != EHOSTUNREACH && errno != ENETUNREACH && errno != EINTR) {
            return SendStatus::Failed;
        }
    }
    return SendStatus::Failed;
}

ReceiveStatus receiveDatagram(SocketHandle handle, std::uint8_t* octets, std::size_t capacity, std::size_t& length,
                              IpEndpoint& from, bool& reportsPending) noexcept {
    // Bounded, so a flood of datagrams too long to take cannot hold the caller.
    for (int attempt = 0; attempt < 64 * kMostAttempts; ++attempt) {
        if (reportsPending) {
            if (takeRefusal(handle, from)) {
                return ReceiveStatus::Unreachable;
            }
            reportsPending = false;
        }
        sockaddr_storage source{};
        socklen_t sourceLength = sizeof source;
        // MSG_TRUNC gives a datagram's real length, so a cut one is seen and dropped.
        const ssize_t received = recvfrom(handle, octets, capacity, MSG_DONTWAIT | MSG_TRUNC,
                                          reinterpret_cast<sockaddr*>(&source), &sourceLength);
        if (received >= 0) {
            if (static_cast<std::size_t>(received) > capacity || !fromSocketAddress(source, from)) {
                continue;
            }
            length = static_cast<std::size_t>(received);
            return ReceiveStatus::Datagram;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return ReceiveStatus::Nothing;
        }
        // A report the system holds was handed to this call: the error queue
        // says whom it is about.
        reportsPending = errno != EINTR;
    }
    return ReceiveStatus::Nothing;
}

void waitForAny(const SocketHandle* handles, std::size_t count, std::int64_t microseconds,
                bool* reportsPending) noexcept {
    pollfd entries[2] = {};
    const std::size_t used = std::min<std::size_t>(count, 2);
    for (std::size_t i = 0; i < used; ++i) {
        entries[i].fd = handles[i];
        entries[i].events = POLLIN;
    }
    // Rounded up, so a wait for a time never ends before it.
    const std::int64_t milliseconds = (std::max<std::int64_t>(microseconds, 0) + 999) / 1000;
    const int ready = poll(entries, used, static_cast<int>(std::min<std::int64_t>(milliseconds, 1000000)));
    for (std::size_t i = 0; i < used; ++i) {
        // POLLERR: a refusal report waits in the socket's error queue.
        reportsPending[i] = ready > 0 && (entries[i].revents & POLLERR) != 0;
    }
}

#endif

// The option calls take char pointers on Windows, which the BSD calls take too.
std::size_t enlargeReceiveBuffer(SocketHandle handle, std::size_t size) noexcept {
    const int asked = static_cast<int>(std::min<std::size_t>(size, 0x7FFFFFFF));
    setsockopt(handle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&asked),
               static_cast<socklen_t>(sizeof asked));
    int given = 0;
    auto length = static_cast<socklen_t>(sizeof given);
    if (getsockopt(handle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&given), &length) != 0 || given < 0) {
        return 0;
    }
    return static_cast<std::size_t>(given);
}

bool lookUpHost(const char* name, IpEndpoint& address) noexcept {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (name == nullptr || getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    bool have = false;
    for (int pass = 0; pass < 2 && !have; ++pass) {
        const int family = pass == 0 ? AF_INET : AF_INET6;
        for (const addrinfo* entry = found; entry != nullptr && !have; entry = entry->ai_next) {
            if (entry->ai_family != family || entry->ai_addr == nullptr ||
                entry->ai_addrlen > static_cast<socklen_t>(sizeof(sockaddr_storage))) {
                continue;
            }
            sockaddr_storage storage{};
            std::memcpy(&storage, entry->ai_addr, entry->ai_addrlen);
            have = fromSocketAddress(storage, address);
        }
    }
    freeaddrinfo(found);
    return have;
}

}  // namespace quarlin::platform

#pragma once

#include <cstdint>

namespace quarlin::snmp {

// The platform's socket library for as long as the object lives: Windows
// Sockets must be started before any socket call and stopped after the last;
// elsewhere there is nothing to start. Construct one before using a
// UdpTransport or a UdpChannel, and destroy it after.
class SocketLibrary {
public:
    // Asks Windows Sockets for version 1.1, as the tool always has: enough
    // for a UdpTransport.
    SocketLibrary() noexcept;
    // Asks Windows Sockets for version major.minor (a UdpChannel needs 2.2);
    // a library that has only an older version counts as not started.
    // Elsewhere the same as the default.
    SocketLibrary(std::uint8_t major, std::uint8_t minor) noexcept;
    ~SocketLibrary();

    SocketLibrary(const SocketLibrary&) = delete;
    SocketLibrary& operator=(const SocketLibrary&) = delete;

    // False when the library could not be started; the socket calls that
    // follow then fail, and transports are not ready.
    bool started() const noexcept { return started_; }

private:
    bool started_;
};

}  // namespace quarlin::snmp

#pragma once

namespace quarlin::snmp {

// The platform's socket library for as long as the object lives: Windows
// Sockets (version 1.1 asked for) must be started before any socket call and
// stopped after the last; elsewhere there is nothing to start. Construct one
// before using a UdpTransport, and destroy it after.
class SocketLibrary {
public:
    SocketLibrary() noexcept;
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

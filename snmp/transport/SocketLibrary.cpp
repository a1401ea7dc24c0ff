#include <quarlin/snmp/transport/SocketLibrary.h>

#include "platform/Sockets.h"

namespace quarlin::snmp {

SocketLibrary::SocketLibrary() noexcept : started_(platform::startSockets() == 0) {}

SocketLibrary::SocketLibrary(std::uint8_t major, std::uint8_t minor) noexcept
    : started_(platform::startSockets(major, minor) == 0) {}

SocketLibrary::~SocketLibrary() {
    // Stopped whatever the start gave, as the tool has always done: after a
    // failed start the stop is refused, harmlessly, and after a start with
    // too old a version it balances that start.
    platform::stopSockets();
}

}  // namespace quarlin::snmp

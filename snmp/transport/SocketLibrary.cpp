#include <quarlin/snmp/transport/SocketLibrary.h>

#include "platform/Sockets.h"

namespace quarlin::snmp {

SocketLibrary::SocketLibrary() noexcept : started_(platform::startSockets() == 0) {}

SocketLibrary::~SocketLibrary() {
    // Stopped whatever the start gave, as the tool has always done: after a
    // failed start the stop is refused, harmlessly.
    platform::stopSockets();
}

}  // namespace quarlin::snmp

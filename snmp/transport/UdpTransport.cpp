/*
 * Aims a UDP socket at one agent with a 5-second timeout. The host text is resolved first as a
 * dotted address, then by host lookup; the result becomes the agent address and the socket is
 * bound. send and receive give 0 and null until that bind has succeeded.
 */
#include <quarlin/snmp/transport/UdpTransport.h>

#include <cstring>

#include "platform/Sockets.h"

namespace quarlin::snmp {

namespace {
constexpr std::int32_t kDefaultTimeoutSeconds = 5;
}  // namespace

UdpTransport::UdpTransport(std::int32_t port, const char* host) : UdpSocket(port, kDefaultTimeoutSeconds) {
    setHost(host);
}

UdpTransport::~UdpTransport() = default;

std::int32_t UdpTransport::send(const SnmpMessage& message) noexcept {
    if (!isReady()) {
        return 0;
    }
    return sendMessage(message, agentAddress());
}

SnmpMessage* UdpTransport::receive() {
    if (!isReady()) {
        return nullptr;
    }
    return receiveMessage();
}

void UdpTransport::setHost(const char* host) {
    // A null or empty host keeps any earlier text, and resolveAndBind then runs again on that
    // text.
    if (host != nullptr && host[0] != '\0') {
        const std::size_t size = std::strlen(host) + 1;
        hostText_.reset(new char[size]);
        std::memcpy(hostText_.get(), host, size);
    }
    resolveAndBind();
}

void UdpTransport::resolveAndBind() {
    // Without a text there is nothing to resolve: no address is made up.
    if (!hostText_) {
        return;
    }
    in_addr address{};
    address.s_addr = inet_addr(hostText_.get());
    // Only text that is not a dotted address goes on to host lookup.
    if (address.s_addr == INADDR_NONE) {
        const hostent* entry = gethostbyname(hostText_.get());
        if (entry == nullptr) {
            recordError(platform::lastLookupError());
            return;
        }
        // Only a 4-octet IPv4 address fits the agent's socket address.
        if (!platform::takeIpv4Address(*entry, address)) {
            recordError(platform::kNoAddress);
            return;
        }
    }
    setAgentAddress(address);
    bindToAnyLocalAddress();
}

}  // namespace quarlin::snmp

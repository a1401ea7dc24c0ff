/*
 * Wraps a UDP socket with its receive buffer, agent address, timeout and last error held in a
 * private State. The constructor allocates the 4096-octet buffer, opens the socket and sets the
 * agent port; isReady is true only after bindToAnyLocalAddress succeeds. sendMessage encodes into
 * a buffer of encodedSize octets and sends it. receiveMessage waits up to the timeout, copies one
 * datagram into the buffer and decodes it with MessageDecoder. Failures are recorded in lastError
 * rather than thrown.
 */
#include <quarlin/snmp/transport/UdpSocket.h>

#include <cstring>
#include <vector>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "platform/Sockets.h"

namespace quarlin::snmp {

namespace {
constexpr std::int32_t kDefaultBufferSize = 4096;
}  // namespace

struct UdpSocket::State {
    State(std::int32_t agentPort, std::int32_t timeout) : port(agentPort), timeoutSeconds(timeout) {}

    std::int32_t port;
    std::int32_t bufferSize = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::int32_t receivedLength = 0;
    std::int32_t lastError = 0;
    std::int32_t timeoutSeconds;
    platform::SocketHandle socketHandle = platform::kInvalidSocket;
    // agentAddress is where datagrams are sent; localAddress is only used for the bind.
    sockaddr_in agentAddress{};
    sockaddr_in localAddress{};
    // Set only after a successful bind.
    bool ready = false;
};

UdpSocket::UdpSocket(std::int32_t port, std::int32_t timeoutSeconds)
    : state_(std::make_unique<State>(port, timeoutSeconds)) {
    // The buffer exists even when opening the socket fails.
    setBufferSize(kDefaultBufferSize);
    state_->socketHandle = platform::openDatagramSocket();
    if (state_->socketHandle == platform::kInvalidSocket) {
        recordLastError();
    }
    state_->agentAddress.sin_family = AF_INET;
    setPort(port);
}

UdpSocket::~UdpSocket() {
    if (state_->socketHandle != platform::kInvalidSocket) {
        platform::closeSocket(state_->socketHandle);
    }
}

std::int32_t UdpSocket::getPort() const noexcept { return state_->port; }
std::int32_t UdpSocket::getBufferSize() const noexcept { return state_->bufferSize; }
const std::uint8_t* UdpSocket::getBuffer() const noexcept { return state_->buffer.get(); }
std::int32_t UdpSocket::getReceivedLength() const noexcept { return state_->receivedLength; }
std::int32_t UdpSocket::getLastError() const noexcept { return state_->lastError; }
std::int32_t UdpSocket::getTimeout() const noexcept { return state_->timeoutSeconds; }
bool UdpSocket::isReady() const noexcept { return state_->ready; }

void UdpSocket::setPort(std::int32_t port) noexcept {
    state_->port = port;
    // Only the low 16 bits are kept, in network order; for example 65697 becomes 161.
    state_->agentAddress.sin_port = htons(static_cast<std::uint16_t>(port & 0xFFFF));
}

// The old buffer is freed first, so its contents are lost whatever the new size.
void UdpSocket::setBufferSize(std::int32_t size) {
    state_->buffer.reset();
    state_->bufferSize = size;
    state_->buffer.reset(new std::uint8_t[static_cast<std::size_t>(size)]);
}

// Any exception from sizing, allocating or encoding gives 0, the same as a failed send.
std::int32_t UdpSocket::sendMessage(const SnmpMessage& message, const sockaddr_in& address) noexcept {
    try {
        const std::uint32_t size = message.encodedSize();
        std::vector<std::uint8_t> octets(size);
        std::uint8_t* cursor = octets.data();
        message.encode(cursor);
        return sendDatagram(octets.data(), static_cast<std::int32_t>(size), address);
    } catch (...) {
        return 0;
    }
}

// The caller owns the returned message; null after a timeout, a receive error or a rejected
// datagram.
SnmpMessage* UdpSocket::receiveMessage() {
    if (receiveDatagram() == nullptr || state_->receivedLength == 0) {
        return nullptr;
    }
    MessageDecoder decoder(state_->buffer.get(), state_->receivedLength);
    return decoder.release();
}

std::int32_t UdpSocket::sendDatagram(const std::uint8_t* octets, std::int32_t length,
                                     const sockaddr_in& address) noexcept {
    // Gives the octets sent, or 0 with lastError recorded.
    const std::int32_t sent = platform::sendTo(state_->socketHandle, octets, length, address);
    if (sent < 0) {
        recordLastError();
        return 0;
    }
    return sent;
}

const std::uint8_t* UdpSocket::receiveDatagram() {
    State& s = *state_;
    // The datagram lands in a scratch area first, so a failed receive leaves
    // the previous one in the buffer.
    std::unique_ptr<std::uint8_t[]> scratch(new std::uint8_t[static_cast<std::size_t>(s.bufferSize)]);
    // Cleared before waiting, so after a timeout getReceivedLength is 0 even though the old octets
    // remain in the buffer.
    s.receivedLength = 0;
    // A timeout or wait failure gives null without touching lastError.
    if (platform::waitReadable(s.socketHandle, s.timeoutSeconds) <= 0) {
        return nullptr;
    }
    // Kept on purpose (HACKING.md): a datagram from any address is taken;
    // agents with several addresses answer from another one than asked.
    const std::int32_t length = platform::receiveFrom(s.socketHandle, scratch.get(), s.bufferSize);
    if (length <= 0) {
        recordLastError();
        return nullptr;
    }
    s.receivedLength = length;
    const auto copied = static_cast<std::size_t>(length);
    std::memcpy(s.buffer.get(), scratch.get(), copied);
    // The rest of the buffer is zeroed; a 100-octet datagram in a 4096-octet buffer zeroes the
    // other 3996.
    std::memset(s.buffer.get() + copied, 0, static_cast<std::size_t>(s.bufferSize) - copied);
    return s.buffer.get();
}

// Stores the platform's last socket error and gives it back.
std::int32_t UdpSocket::recordLastError() noexcept {
    state_->lastError = platform::lastSocketError();
    return state_->lastError;
}

void UdpSocket::recordError(std::int32_t code) noexcept { state_->lastError = code; }

void UdpSocket::setTimeoutSeconds(std::int32_t seconds) noexcept { state_->timeoutSeconds = seconds; }

const sockaddr_in& UdpSocket::agentAddress() const noexcept { return state_->agentAddress; }

void UdpSocket::setAgentAddress(const in_addr& address) noexcept { state_->agentAddress.sin_addr = address; }

// Any local interface and port 0, so the system picks the local port; a failed bind leaves the
// socket not ready.
void UdpSocket::bindToAnyLocalAddress() noexcept {
    State& s = *state_;
    s.localAddress.sin_family = AF_INET;
    s.localAddress.sin_addr.s_addr = htonl(INADDR_ANY);
    s.localAddress.sin_port = htons(0);
    if (platform::bindSocket(s.socketHandle, s.localAddress) != 0) {
        recordLastError();
        return;
    }
    s.ready = true;
}

}  // namespace quarlin::snmp

#pragma once

#include <cstdint>
#include <memory>

// The socket library's address types, known here by name only: their layout
// is the platform's, kept out of the library's interface.
struct sockaddr_in;
struct in_addr;

namespace quarlin::snmp {

class SnmpMessage;

// A datagram socket with its receive buffer: sends a message to an address
// and receives one message from any sender within a time-out. Socket
// failures never raise; they give a count of 0 or no message, and the code
// of the latest one is kept in lastError, which is never reset.
//
// The base of UdpTransport, which is the class to use; the read-only
// accessors are public so the state after a call can be inspected.
class UdpSocket {
public:
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // The agent's port as given, host byte order.
    std::int32_t getPort() const noexcept;
    std::int32_t getBufferSize() const noexcept;
    // The last datagram received, then zero octets up to getBufferSize().
    const std::uint8_t* getBuffer() const noexcept;
    // Octets of the last datagram; 0 after a time-out or a failed receive.
    std::int32_t getReceivedLength() const noexcept;
    // The platform's code for the latest failed socket call; 0 until one fails.
    std::int32_t getLastError() const noexcept;
    std::int32_t getTimeout() const noexcept;
    bool isReady() const noexcept;

protected:
    // Opens the socket and a 4096-octet buffer. A socket that cannot be
    // created leaves the invalid handle and records the error.
    UdpSocket(std::int32_t port, std::int32_t timeoutSeconds);
    // Closes the socket when there is one.
    ~UdpSocket();

    // Keeps port whole; datagrams go to its low 16 bits.
    void setPort(std::int32_t port) noexcept;
    // Replaces the buffer by a new one of size octets.
    void setBufferSize(std::int32_t size);

    // Encodes message into a buffer of its exact size and sends it to
    // address: the count sent, or 0 on any failure, exceptions included.
    std::int32_t sendMessage(const SnmpMessage& message, const sockaddr_in& address) noexcept;
    // Waits for one datagram and decodes it: a new message owned by the
    // caller, or null.
    SnmpMessage* receiveMessage();
    // Sends length octets to address: the count sent, or 0.
    std::int32_t sendDatagram(const std::uint8_t* octets, std::int32_t length, const sockaddr_in& address) noexcept;
    // Waits for one datagram from any sender and keeps it in the buffer:
    // the buffer, or null after a time-out or a failure (the buffer then
    // still holds the previous datagram).
    const std::uint8_t* receiveDatagram();
    // Stores the platform's latest socket error code and gives it.
    std::int32_t recordLastError() noexcept;
    // Stores code as the latest error, for failures outside the socket calls
    // (a name that does not resolve).
    void recordError(std::int32_t code) noexcept;

    void setTimeoutSeconds(std::int32_t seconds) noexcept;
    // Where sendMessage sends: the agent's address, with the port of setPort.
    const sockaddr_in& agentAddress() const noexcept;
    void setAgentAddress(const in_addr& address) noexcept;
    // Binds the socket to any local address and a free port. Success makes
    // the socket ready; a failure records the error.
    void bindToAnyLocalAddress() noexcept;

private:
    // The socket, its addresses and its buffer, in the platform's types.
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quarlin::snmp

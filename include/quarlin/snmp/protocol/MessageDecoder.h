#pragma once

#include <cstdint>
#include <memory>

#include <quarlin/snmp/protocol/SnmpMessage.h>

namespace quarlin::snmp {

// Turns one received datagram into a new SnmpMessage, at construction.
//
// The decoder is the one place that knows where the datagram ends, and no
// read goes past its n octets. A datagram whose outer length exceeds n, or
// that would need a read past its end (a length or an element cut short, a
// value or binding list longer than what remains, the indefinite length
// 0x80, a value longer than 65535 octets), gives no message at all, never a
// half-read one.
class MessageDecoder {
public:
    MessageDecoder(const std::uint8_t* octets, std::int32_t n);
    ~MessageDecoder();

    MessageDecoder(const MessageDecoder&) = delete;
    MessageDecoder& operator=(const MessageDecoder&) = delete;

    // Hands the message over (null when there is none); the caller owns it.
    SnmpMessage* release() noexcept { return decodedMessage_.release(); }

private:
    std::unique_ptr<SnmpMessage> decodedMessage_;
};

}  // namespace quarlin::snmp

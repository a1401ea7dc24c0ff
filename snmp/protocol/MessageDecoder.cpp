/*
 * Decodes one datagram into a message when the decoder is built. A null pointer or a length of
 * zero or less leaves no message, and so does a datagram that parseDatagram rejects.
 */
#include <quarlin/snmp/protocol/MessageDecoder.h>

#include <cstddef>

#include <quarlin/snmp/ber/ReadCursor.h>
#include "snmp/protocol/DatagramParser.h"

namespace quarlin::snmp {

MessageDecoder::MessageDecoder(const std::uint8_t* octets, std::int32_t n) {
    if (octets == nullptr || n <= 0) {
        return;
    }
    ReadCursor cursor(octets, static_cast<std::size_t>(n));
    decodedMessage_ = parseDatagram(cursor);
}

MessageDecoder::~MessageDecoder() = default;

}  // namespace quarlin::snmp

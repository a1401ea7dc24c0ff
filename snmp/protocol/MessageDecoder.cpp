#include "snmp/protocol/MessageDecoder.h"

#include <cstddef>

#include "snmp/ber/ReadCursor.h"
#include "snmp/protocol/DecodeMessage.h"

namespace snmp {

MessageDecoder::MessageDecoder(const std::uint8_t* octets, std::int32_t n) {
    if (octets == nullptr || n <= 0) {
        return;
    }
    ReadCursor cursor(octets, static_cast<std::size_t>(n));
    decodedMessage_ = decodeMessage(cursor);
}

MessageDecoder::~MessageDecoder() = default;

}  // namespace snmp

#pragma once

#include <memory>

#include <quarlin/snmp/ber/ReadCursor.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>

namespace quarlin::snmp {

// Reads one datagram, all of the cursor's data, as a message. Gives null when
// the datagram is rejected or a read would have passed its end; the cursor's
// failure then names the rule that rejected it. MessageDecoder is the
// interface for callers; this is where its reading lives.
std::unique_ptr<SnmpMessage> parseDatagram(ReadCursor& cursor);

}  // namespace quarlin::snmp

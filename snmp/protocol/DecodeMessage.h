#pragma once

#include <memory>

#include "snmp/ber/ReadCursor.h"
#include "snmp/protocol/SnmpMessage.h"

namespace snmp {

// Reads one datagram, all of the cursor's data, as a message. Gives null when
// the datagram is rejected or a read would have passed its end; the cursor's
// failure then names the rule that rejected it. MessageDecoder is the
// interface for callers; this is where its reading lives.
std::unique_ptr<SnmpMessage> decodeMessage(ReadCursor& cursor);

}  // namespace snmp

#pragma once

#include <string>
#include <vector>

#include <quarlin/snmp/polling/PollResult.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>

namespace quarlin::snmp {

// Settles result from a response matched to its device: an error-status
// gives AgentError; bindings other than names, in that order, give
// BadReply; otherwise Answered with each value's text.
void judgeReply(const SnmpMessage& reply, const std::vector<std::string>& names, PollResult& result);

}  // namespace quarlin::snmp

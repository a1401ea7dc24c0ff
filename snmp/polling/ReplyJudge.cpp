/*
 * Decides the outcome of a reply already matched to its device. An error status wins first. The
 * bindings must then name exactly the polled objects, in order, before any value is copied.
 */
#include "snmp/polling/ReplyJudge.h"

#include <cstdint>
#include <cstring>

namespace quarlin::snmp {

namespace {

bool hasBindingsFor(const SnmpMessage& reply, const std::vector<std::string>& names) {
    // Extra or missing bindings fail before any name is compared.
    if (static_cast<std::size_t>(reply.getVarBindCount()) != names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Bindings are numbered from 1, hence i + 1.
        const char* name = reply.getVarBindName(static_cast<std::int32_t>(i + 1));
        if (name == nullptr || names[i] != name) {
            return false;
        }
    }
    return true;
}

}  // namespace

void judgeReply(const SnmpMessage& reply, const std::vector<std::string>& names, PollResult& result) {
    if (reply.getErrorStatus() != 0) {
        result.status = PollStatus::AgentError;
        // values is left untouched when the agent reports an error.
        result.errorStatus = reply.getErrorStatus();
        result.errorIndex = reply.getErrorIndex();
        return;
    }
    if (!hasBindingsFor(reply, names)) {
        result.status = PollStatus::BadReply;
        return;
    }
    result.status = PollStatus::Answered;
    result.values.clear();
    result.values.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char* value = reply.getVarBindValue(static_cast<std::int32_t>(i + 1));
        // A binding with no value text is stored as an empty string, which keeps values aligned
        // index for index with names.
        result.values.emplace_back(value != nullptr ? value : "");
    }
}

}  // namespace quarlin::snmp

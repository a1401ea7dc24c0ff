/*
 * Turns poll statuses and SNMP error-status numbers into their text names.
 */
#include <quarlin/snmp/polling/PollResult.h>

#include <array>

namespace quarlin::snmp {

// Returns string literals, so the pointer stays valid for the whole program and may be kept.
const char* statusName(PollStatus status) noexcept {
    switch (status) {
        case PollStatus::Pending:
            return "pending";
        case PollStatus::Answered:
            return "answered";
        case PollStatus::NoReply:
            return "no-reply";
        case PollStatus::AgentError:
            return "agent-error";
        case PollStatus::BadReply:
            return "bad-reply";
        case PollStatus::NameNotResolved:
            return "not-resolved";
        case PollStatus::Refused:
            return "refused";
    }
    // Reached only for a value outside the enumerators, such as one cast from a stray integer; it
    // is reported as pending.
    return "pending";
}

// The error-status number is the index into the table: 5 gives genErr and 18 gives
// inconsistentName.
const char* errorStatusName(std::int32_t errorStatus) noexcept {
    // SNMPv1's first six, then those SNMPv2 added.
    static constexpr std::array<const char*, 19> kNames = {"noError",
                                                           "tooBig",
                                                           "noSuchName",
                                                           "badValue",
                                                           "readOnly",
                                                           "genErr",
                                                           "noAccess",
                                                           "wrongType",
                                                           "wrongLength",
                                                           "wrongEncoding",
                                                           "wrongValue",
                                                           "noCreation",
                                                           "inconsistentValue",
                                                           "resourceUnavailable",
                                                           "commitFailed",
                                                           "undoFailed",
                                                           "authorizationError",
                                                           "notWritable",
                                                           "inconsistentName"};
    // Negative numbers and numbers above 18 have no name and give nullptr, which a caller must
    // check before printing.
    if (errorStatus < 0 || static_cast<std::size_t>(errorStatus) >= kNames.size()) {
        return nullptr;
    }
    return kNames[static_cast<std::size_t>(errorStatus)];
}

}  // namespace quarlin::snmp

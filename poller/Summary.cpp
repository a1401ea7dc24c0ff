/*
 * Counts how many devices ended in each status and turns those counts, the reply counters and the
 * number of malformed list lines into the summary text and the exit status. StatusTally indexes
 * its array by the enum value of a status. summaryText walks kStatuses in a fixed order, so a
 * status is listed even when its count is zero. exitStatus compares the Answered count with the
 * total number of devices.
 */
#include "poller/Summary.h"

namespace quarlin::poll {

namespace {

using snmp::PollStatus;

// The settled statuses, in the order the summary gives them.
constexpr PollStatus kStatuses[] = {PollStatus::Answered, PollStatus::NoReply,         PollStatus::AgentError,
                                    PollStatus::BadReply, PollStatus::NameNotResolved, PollStatus::Refused};

// The enum's underlying value is the index into counts_. add and count check it against the array
// size, so a value past the array counts only toward devices_.
std::size_t indexOf(PollStatus status) noexcept { return static_cast<std::size_t>(status); }

std::string count(std::uint64_t number, const char* what) { return std::to_string(number) + " " + what; }

}  // namespace

void StatusTally::add(PollStatus status) noexcept {
    if (indexOf(status) < counts_.size()) ++counts_[indexOf(status)];
    // Every add counts as a device, so a status outside counts_ still keeps exitStatus from
    // returning 0.
    ++devices_;
}

std::size_t StatusTally::count(PollStatus status) const noexcept {
    return indexOf(status) < counts_.size() ? counts_[indexOf(status)] : 0;
}

std::string summaryText(const StatusTally& tally, const snmp::PollCounters& counters, std::size_t malformedLines) {
    // The noun follows the number: "1 device:" but "3 devices:".
    std::string text = "quarlin-poll: " + count(tally.devices(), tally.devices() == 1 ? "device:" : "devices:");
    const char* separator = " ";
    for (const PollStatus status : kStatuses) {
        text += separator + count(tally.count(status), snmp::statusName(status));
        // Only the first status is preceded by a space; each later one follows ", ".
        separator = ", ";
    }
    if (malformedLines > 0) {
        text += "; " + count(malformedLines, malformedLines == 1 ? "list line malformed" : "list lines malformed");
    }
    text += "\nquarlin-poll: replies besides: " + count(counters.lateReplies, "late") + ", " +
            count(counters.duplicateReplies, "duplicate") + ", " +
            count(counters.otherEndpointReplies, "from another address") + ", " +
            count(counters.unmatchedReplies, "unmatched") + ", " + count(counters.undecodableDatagrams, "undecodable") +
            "\n";
    text += "quarlin-poll: sent " + count(counters.requestsSent, "requests") + " and " +
            count(counters.retriesSent, "retries");
    if (counters.sendFailures > 0) text += ", " + count(counters.sendFailures, "sends failed");
    if (counters.unmatchedUnreachable > 0) {
        text += ", " + count(counters.unmatchedUnreachable, "port-unreachable reports for no device");
    }
    text += "\n";
    return text;
}

std::string receiveBufferNote(const char* family, std::size_t asked, std::size_t got) {
    // No note is written when got is zero or at least asked. For example, asked 1000 and got 800
    // gives a line naming 800 and 1000.
    if (got == 0 || got >= asked) return {};
    return std::string("quarlin-poll: the ") + family + " socket's receive buffer is " + std::to_string(got) +
           " octets, less than the " + std::to_string(asked) +
           " asked (the system's limit): replies of a fast run may be lost\n";
}

int exitStatus(const StatusTally& tally, std::size_t malformedLines) noexcept {
    // Ten devices with nine answered give 1. Zero devices and no malformed lines give 0, since 0
    // equals 0.
    return tally.count(PollStatus::Answered) == tally.devices() && malformedLines == 0 ? 0 : 1;
}

}  // namespace quarlin::poll

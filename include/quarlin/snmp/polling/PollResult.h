#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/Endpoint.h>

namespace quarlin::snmp {

enum class PollStatus : std::uint8_t {
    // Not settled yet.
    Pending,
    // A GetResponse without error, one value per object asked.
    Answered,
    // The device's whole time went by without a matching reply.
    NoReply,
    // The agent answered with a non-zero error-status.
    AgentError,
    // A reply to this device's request that is not a usable answer: another
    // PDU type, or other bindings than those asked for.
    BadReply,
    // The device's name gave no address.
    NameNotResolved,
    // The system reported the device's port unreachable (ICMP).
    Refused,
};

// "answered", "no-reply", "agent-error", "bad-reply", "not-resolved",
// "refused", "pending".
const char* statusName(PollStatus status) noexcept;

// The error-status's name as the protocol documents write it ("noSuchName",
// "genErr", ...), or null for a number outside the known ones.
const char* errorStatusName(std::int32_t errorStatus) noexcept;

// What became of one device.
struct PollResult {
    PollStatus status = PollStatus::Pending;
    // For AgentError: the reply's error-status and error-index.
    std::int32_t errorStatus = 0;
    std::int32_t errorIndex = 0;
    // For Answered: the text of each value, in the order asked.
    std::vector<std::string> values;
    // For a reply: from the latest try sent before it to its arrival.
    std::chrono::microseconds roundTrip{0};
    // Tries sent.
    std::int32_t tries = 0;
    // For a reply: where it came from, and whether that is another endpoint
    // than the one asked (an agent with several addresses).
    Endpoint replyFrom;
    bool fromOtherEndpoint = false;
};

// Everything a run saw that belongs to no device's result.
struct PollCounters {
    std::uint64_t requestsSent = 0;
    std::uint64_t retriesSent = 0;
    // Sends the system refused for good (no route, no socket for the family).
    std::uint64_t sendFailures = 0;
    // Replies to a device already answered.
    std::uint64_t duplicateReplies = 0;
    // Replies to a device settled without an answer.
    std::uint64_t lateReplies = 0;
    // Matched replies from another endpoint than the one asked.
    std::uint64_t otherEndpointReplies = 0;
    // Messages with a request-id, version or community of no live request,
    // or of another PDU type than a response.
    std::uint64_t unmatchedReplies = 0;
    // Datagrams that do not decode as a message.
    std::uint64_t undecodableDatagrams = 0;
    // Unreachable reports for no device in flight.
    std::uint64_t unmatchedUnreachable = 0;
};

// Where a run stands.
struct PollProgress {
    std::size_t asked = 0;
    std::size_t answered = 0;
    std::size_t failed = 0;
    std::size_t waiting = 0;
};

}  // namespace quarlin::snmp

/*
 * Checks what the poller reports when a run ends: the exit status from a StatusTally and the count
 * of malformed list lines, the summary of statuses and PollCounters, the note about a small
 * receive buffer, and the ProgressLine written to a terminal. tallyOf builds a tally by adding
 * each status once. The ProgressLine tests pass explicit times to update, so the throttling is
 * checked without a real clock.
 */
#include "poller/Summary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "poller/Progress.h"
#include "tests/app/OutputCapture.h"

using quarlin::poll::StatusTally;
using quarlin::snmp::PollStatus;
using std::chrono::milliseconds;

namespace {

// A status listed twice is added twice.
StatusTally tallyOf(const std::vector<PollStatus>& statuses) {
    StatusTally tally;
    for (const PollStatus status : statuses) tally.add(status);
    return tally;
}

TEST(Summary, ExitsWith0OnlyWhenEveryDeviceAnsweredAndEveryLineWasRead) {
    struct Case {
        const char* name;
        std::vector<PollStatus> statuses;
        std::size_t malformedLines;
        int expected;
    };
    // The exit status is 0 only when no list line was malformed and every status is Answered, so
    // an empty list also exits 0. Any other status, or any malformed line, gives 1.
    const Case cases[] = {
        {"all answered", {PollStatus::Answered, PollStatus::Answered}, 0, 0},
        {"an empty list", {}, 0, 0},
        {"a malformed line", {PollStatus::Answered}, 1, 1},
        {"only malformed lines", {}, 2, 1},
        {"no reply", {PollStatus::Answered, PollStatus::NoReply}, 0, 1},
        {"agent error", {PollStatus::AgentError}, 0, 1},
        {"bad reply", {PollStatus::BadReply}, 0, 1},
        {"not resolved", {PollStatus::NameNotResolved, PollStatus::Answered}, 0, 1},
        {"refused", {PollStatus::Refused}, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quarlin::poll::exitStatus(tallyOf(c.statuses), c.malformedLines), c.expected) << c.name;
    }
}

TEST(Summary, CountsEveryStatusAndEveryReplyThatBelongsToNoResult) {
    quarlin::snmp::PollCounters counters;
    counters.requestsSent = 7;
    counters.retriesSent = 9;
    counters.lateReplies = 1;
    counters.duplicateReplies = 2;
    counters.otherEndpointReplies = 3;
    counters.unmatchedReplies = 4;
    counters.undecodableDatagrams = 5;
    const StatusTally tally =
        tallyOf({PollStatus::Answered, PollStatus::Answered, PollStatus::NoReply, PollStatus::AgentError,
                 PollStatus::BadReply, PollStatus::NameNotResolved, PollStatus::Refused, PollStatus::Refused});
    // The count says "devices" for 8 and "device" for 1. The malformed-line clause appears only
    // when its count is nonzero. The second line gives every reply counter, even zeros, while
    // sends failed and unmatched port-unreachable reports join the third line only once nonzero.
    EXPECT_EQ(quarlin::poll::summaryText(tally, counters, 1),
              "quarlin-poll: 8 devices: 2 answered, 1 no-reply, 1 agent-error, 1 bad-reply, 1 not-resolved, "
              "2 refused; 1 list line malformed\n"
              "quarlin-poll: replies besides: 1 late, 2 duplicate, 3 from another address, 4 unmatched, "
              "5 undecodable\n"
              "quarlin-poll: sent 7 requests and 9 retries\n");

    counters.sendFailures = 6;
    counters.unmatchedUnreachable = 8;
    EXPECT_EQ(quarlin::poll::summaryText(tallyOf({PollStatus::Answered}), counters, 0),
              "quarlin-poll: 1 device: 1 answered, 0 no-reply, 0 agent-error, 0 bad-reply, 0 not-resolved, "
              "0 refused\n"
              "quarlin-poll: replies besides: 1 late, 2 duplicate, 3 from another address, 4 unmatched, "
              "5 undecodable\n"
              "quarlin-poll: sent 7 requests and 9 retries, 6 sends failed, "
              "8 port-unreachable reports for no device\n");
}

TEST(Summary, TellsOfAReceiveBufferSmallerThanAsked) {
    // A note is written only when the size read back is nonzero and below the one asked. An equal
    // size, a larger one (twice the asked size), or 0 (not read back) gives an empty string.
    EXPECT_EQ(quarlin::poll::receiveBufferNote("IPv4", 4194304, 425984),
              "quarlin-poll: the IPv4 socket's receive buffer is 425984 octets, less than the 4194304 asked "
              "(the system's limit): replies of a fast run may be lost\n");
    EXPECT_EQ(quarlin::poll::receiveBufferNote("IPv6", 4194304, 4194304), "");
    // Linux reads back twice what it gave.
    EXPECT_EQ(quarlin::poll::receiveBufferNote("IPv4", 4194304, 8388608), "");
    EXPECT_EQ(quarlin::poll::receiveBufferNote("IPv4", 4194304, 0), "") << "not read back";
}

TEST(Progress, RewritesOneLineAtMostFiveTimesASecondAndTakesItOffAtTheEnd) {
    quarlin::test::OutputCapture terminal;
    // The second flag set to false makes the line write nothing at all. The third flag set to true
    // makes beforeResults clear the line.
    quarlin::poll::ProgressLine line(terminal.file(), true, false);
    // The braces hold asked, answered, failed and waiting, followed by the total and the current
    // time. The line is rewritten only once 200 ms have passed since the last write: the update at
    // 1199 ms is dropped and the one at 1200 ms is written.
    line.update({10, 8, 1, 91}, 100, milliseconds(1000));
    line.update({20, 8, 1, 91}, 100, milliseconds(1199));
    line.update({20, 9, 1, 90}, 100, milliseconds(1200));
    // With the third flag false, beforeResults writes nothing and the next update is still
    // throttled.
    line.beforeResults();
    line.update({99, 9, 1, 1}, 100, milliseconds(5000));
    // A shorter line is padded with spaces over the end of the longer one before it ("waiting 1
    // "). clear writes as many spaces as the widest line, then a carriage return.
    line.clear();
    EXPECT_EQ(terminal.text(),
              "\rasked 10/100, answered 8, failed 1, waiting 91"
              "\rasked 20/100, answered 9, failed 1, waiting 90"
              "\rasked 99/100, answered 9, failed 1, waiting 1 "
              "\r                                             \r");

    quarlin::test::OutputCapture shared;
    // With the third flag true, beforeResults clears the line, and the next update is written at
    // once even 1 ms later.
    quarlin::poll::ProgressLine sharedLine(shared.file(), true, true);
    sharedLine.update({1, 0, 0, 1}, 1, milliseconds(0));
    sharedLine.beforeResults();
    sharedLine.update({1, 1, 0, 0}, 1, milliseconds(1));
    EXPECT_EQ(shared.text(),
              "\rasked 1/1, answered 0, failed 0, waiting 1\r                                          \r"
              "\rasked 1/1, answered 1, failed 0, waiting 0")
        << "cleared for results on the same terminal, and written again at once";

    quarlin::test::OutputCapture quiet;
    // With the second flag false, no update, beforeResults or clear writes anything.
    quarlin::poll::ProgressLine hidden(quiet.file(), false, true);
    hidden.update({1, 0, 0, 1}, 1, milliseconds(0));
    hidden.beforeResults();
    hidden.clear();
    EXPECT_EQ(quiet.text(), "");
}

}  // namespace

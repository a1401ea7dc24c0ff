// The real quarlin program against a scripted agent on 127.0.0.1:161: the
// test receives the tool's request and answers with the datagrams of each
// case, then compares everything the tool printed and its exit status.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <quarlin/snmp/transport/UdpTransport.h>
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/Octets.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/ToolCommand.h"
#include "tests/support/ToolRun.h"
#include "tests/support/ToolTexts.h"
#include "tests/support/UdpPeer.h"

namespace {

using quarlin::test::kOneLineFailure;
using quarlin::test::Octets;
using quarlin::test::toHex;
using quarlin::test::toolCommand;
using quarlin::test::ToolOutcome;
using quarlin::test::ToolRun;
using quarlin::test::toolText;
using quarlin::test::UdpPeer;
using quarlin::test::verboseFailure;
using quarlin::test::verboseSuccess;

// The build supplies the program's path as QUARLIN_TOOL_PATH. The agent socket must hold the port
// the tool sends to, so the tool's request reaches agent_.
constexpr char kTool[] = QUARLIN_TOOL_PATH;
constexpr auto kAgentPort = static_cast<std::uint16_t>(quarlin::snmp::kSnmpAgentPort);

// Request-id 123 is what a success case needs: the "request-id 124" case expects the failure text.
// Error-status 0 means success, and status 2 makes the tool print its failure line.
Octets descriptionReply(const std::string& description, std::int32_t requestId = 123, std::int32_t errorStatus = 0) {
    quarlin::test::Response fields;
    fields.requestId = requestId;
    fields.errorStatus = errorStatus;
    return quarlin::test::sysDescrResponse(description, fields);
}

// A success reply of exactly 4096 octets, the size of the tool's buffer.
std::string fullSizeDescription() {
    // Adds one letter at a time, cycling a to z, and re-encodes after each letter until the reply
    // reaches 4096 octets. A length field that grows by an octet could push the size past 4096, so
    // the ASSERT_EQ in the test checks that it landed exactly on 4096.
    std::string description;
    while (descriptionReply(description).size() < 4096) description += static_cast<char>('a' + description.size() % 26);
    return description;
}

// One datagram the scripted agent sends back. When fromOtherPort is set, otherPeer_'s socket sends
// it, so its source port is not the agent port.
struct Answer {
    Octets octets;
    bool fromOtherPort = false;
};

// agent_ holds the agent port for the whole test. otherPeer_ is built without a port and only
// serves as a different sender.
class QueryTool : public testing::Test {
protected:
    // Runs the tool with arguments; once its request is in, sends answers
    // back to the port it came from.
    ToolOutcome runAnswering(const std::vector<std::string>& arguments, const std::vector<Answer>& answers) {
        // The tool starts first, because the request to wait for is the one this run sends. The
        // receive is bounded by 5000.
        ToolRun tool(toolCommand(kTool, arguments));
        request_ = agent_.receive(5000);
        // With no request there is nowhere to answer. The tool is left to its own time-out, and
        // the empty request_ lets each test report the case.
        if (request_) {
            // Each answer goes to the source port of the tool's request, in the order given. This
            // is what lets "two replies, the first is used" check that a second datagram is
            // ignored.
            for (const Answer& answer : answers) {
                (answer.fromOtherPort ? otherPeer_ : agent_).sendTo(request_->sourcePort, answer.octets);
            }
        }
        return tool.finish();
    }

    UdpPeer agent_{kAgentPort};
    UdpPeer otherPeer_;
    // Kept after the run so tests can check whether a request came and compare its octets.
    std::optional<quarlin::test::Datagram> request_;
};

TEST_F(QueryTool, PrintsWhatTheReplyWarrants) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<Answer> answers;
        std::string expected;
    };
    const std::string description = "Test agent, rack 4\r\nsoftware 1.2";
    const Octets reply = descriptionReply(description);
    const std::string full = fullSizeDescription();
    Octets tooLong = descriptionReply(full);
    // The first 4096 octets are a whole reply: only a datagram cut short by
    // the socket would let the tool take it.
    tooLong.resize(5000, 0x30);
    // Every case sends its arguments and answers. Failures are the verbose failure text, or
    // kOneLineFailure when "-l" is given. A success with no bindings prints NULL in the one-line
    // form.
    const Case cases[] = {
        {"verbose success", {"127.0.0.1", "public"}, {{reply}}, verboseSuccess("127.0.0.1", description)},
        {"one-line success", {"127.0.0.1", "public", "-l"}, {{reply}}, "127.0.0.1,Test agent, rack 4, software 1.2\n"},
        {"request-id 124",
         {"127.0.0.1", "public"},
         {{descriptionReply(description, 124)}},
         verboseFailure("127.0.0.1")},
        {"error-status 2", {"127.0.0.1", "public", "-l"}, {{descriptionReply(description, 123, 2)}}, kOneLineFailure},
        {"success without bindings",
         {"127.0.0.1", "public", "-l"},
         {{quarlin::test::getResponse({}, {})}},
         "127.0.0.1,NULL\n"},
        {"reply from another port",
         {"127.0.0.1", "public", "-l"},
         {{reply, true}},
         "127.0.0.1,Test agent, rack 4, software 1.2\n"},
        {"two replies, the first is used",
         {"127.0.0.1", "public", "-l"},
         {{descriptionReply("first")}, {descriptionReply("second")}},
         "127.0.0.1,first\n"},
        {"reply of 4096 octets",
         {"127.0.0.1", "public"},
         {{descriptionReply(full)}},
         verboseSuccess("127.0.0.1", full)},
        {"reply of 5000 octets", {"127.0.0.1", "public"}, {{tooLong}}, verboseFailure("127.0.0.1")},
        {"reply cut short",
         {"127.0.0.1", "public", "-l"},
         {{Octets(reply.begin(), reply.begin() + 30)}},
         kOneLineFailure},
        {"not SNMP at all", {"127.0.0.1", "public", "-l"}, {{Octets(64, 0xFF)}}, kOneLineFailure},
    };
    // This is the precondition for the 4096-octet and 5000-octet cases. If the loop overshot,
    // those two cases would test some other size.
    ASSERT_EQ(descriptionReply(full).size(), 4096u);
    for (const Case& c : cases) {
        const ToolOutcome outcome = runAnswering(c.arguments, c.answers);
        EXPECT_TRUE(request_) << c.name << ": no request arrived";
        EXPECT_EQ(outcome.output, toolText(c.expected)) << c.name;
        // Success and failure both exit with status 0, so the printed text is the only way the
        // outcome is shown.
        EXPECT_EQ(outcome.exitStatus, 0) << c.name;
    }
}

TEST_F(QueryTool, SendsTheExactRequest) {
    // Three communities are tried: the empty one, "public" and a 94-character one. Each request is
    // checked byte for byte against toolRequestOctets.
    const std::string communities[] = {"", "public", std::string(94, 'c')};
    for (const std::string& community : communities) {
        const Octets expected = quarlin::test::toolRequestOctets(community);
        const ToolOutcome outcome = runAnswering({"127.0.0.1", community, "-l"}, {{descriptionReply("ok")}});
        ASSERT_TRUE(request_) << "community of " << community.size();
        // The octets are compared as hex text, so a mismatch shows as readable strings.
        EXPECT_EQ(toHex(request_->octets), toHex(expected)) << "community of " << community.size();
        EXPECT_EQ(outcome.output, toolText("127.0.0.1,ok\n")) << "community of " << community.size();
    }
}

TEST_F(QueryTool, ResolvesAHostName) {
    const ToolOutcome outcome = runAnswering({quarlin::test::kAgentHostName, "public"}, {{descriptionReply("named")}});
    // The verbose text names the host as given on the command line.
    EXPECT_EQ(outcome.output, toolText(verboseSuccess(quarlin::test::kAgentHostName, "named")));
    EXPECT_EQ(outcome.exitStatus, 0);
}

// Neither case yields an address, so the tool must fail without sending anything and without
// waiting for a reply.
TEST_F(QueryTool, FailsAtOnceWithoutAnAgentAddress) {
    struct Case {
        const char* name;
        const char* host;
    };
    const Case cases[] = {
        {"host name that does not resolve", "no-such-agent.invalid"},
        {"empty host", ""},
    };
    for (const Case& c : cases) {
        ToolRun tool(toolCommand(kTool, {c.host, "public"}));
        const ToolOutcome outcome = tool.finish();
        EXPECT_EQ(outcome.output, toolText(verboseFailure(c.host))) << c.name;
        EXPECT_EQ(outcome.exitStatus, 0) << c.name;
        // Five seconds is well under the tool's 10-second time-out, so a tool that waited for a
        // reply fails this check.
        EXPECT_LT(outcome.seconds, 5.0) << c.name << ": waited for a reply";
        // receive(0) only looks for a datagram that is already queued. Finding none shows that no
        // request left the tool.
        EXPECT_FALSE(agent_.receive(0)) << c.name << ": a request was sent";
    }
}

// The one case that waits out the tool's 10-second time-out.
TEST_F(QueryTool, NoReplyFailsAfterTenSeconds) {
    // No answers are given, so only the time-out can end the run. The bounds from 9.5 to 15
    // seconds leave room for process start-up and scheduling.
    const ToolOutcome outcome = runAnswering({"127.0.0.1", "public", "-l"}, {});
    EXPECT_TRUE(request_);
    EXPECT_EQ(outcome.output, toolText(kOneLineFailure));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_GE(outcome.seconds, 9.5);
    EXPECT_LT(outcome.seconds, 15.0);
}

}  // namespace

/*
 * Checks the text the poller writes for each device: CSV quoting and endpoint text, the CSV
 * header, one CSV record per poll status, and the one-line Lines form. The helpers build Endpoint
 * and PollResult values that recordText formats. For an answer, the Lines form is not compared
 * with fixed strings. It is compared with what a Reporter in OneLine form writes into an
 * OutputCapture for the comma-joined values. A failure line in the Lines form starts with
 * kFailureText, and the last test ties that constant to the Reporter's own failure line.
 */
#include "poller/ResultForms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/Reporter.h"
#include "tests/app/OutputCapture.h"

using quarlin::poll::OutputFormat;
using quarlin::snmp::Endpoint;
using quarlin::snmp::PollResult;
using quarlin::snmp::PollStatus;

namespace {

// The port defaults to 161, which endpointText leaves out of the text.
Endpoint ipv4(std::uint8_t last, std::uint16_t port = 161) {
    return Endpoint{Endpoint::Family::Ipv4, {192, 0, 2, last}, port};
}

Endpoint ipv6(std::uint16_t port) {
    // These sixteen octets are written as 2001:db8::1, as the endpointText checks show.
    return Endpoint{Endpoint::Family::Ipv6, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, port};
}

// The default round trip of 1234 µs shows in the CSV as an rtt_ms of 1.234.
PollResult answered(std::vector<std::string> values, std::int64_t microseconds = 1234) {
    PollResult result;
    result.status = PollStatus::Answered;
    result.values = std::move(values);
    result.roundTrip = std::chrono::microseconds(microseconds);
    result.tries = 1;
    return result;
}

// The fixed 56 µs round trip shows as 0.056 for agent-error and bad-reply. No-reply, refused and
// not-resolved records leave rtt_ms empty whatever this holds.
PollResult settled(PollStatus status, std::int32_t errorStatus = 0) {
    PollResult result;
    result.status = status;
    result.errorStatus = errorStatus;
    result.roundTrip = std::chrono::microseconds(56);
    return result;
}

// Setting replyFrom with the flag is what fills the reply_from column; without the flag that
// column stays empty.
PollResult fromElsewhere(PollResult result, const Endpoint& from) {
    result.replyFrom = from;
    result.fromOtherEndpoint = true;
    return result;
}

TEST(ResultForms, QuotesCsvFieldsAsRfc4180AndWritesEndpointsWithTheirPortWhenNot161) {
    // A field is quoted only when it holds a comma, a double quote, CR or LF, and each inner quote
    // is doubled. So say "hi" becomes "say ""hi""", while semicolons and single quotes pass
    // unchanged.
    EXPECT_EQ(quarlin::poll::csvField("plain text; 'single' quotes"), "plain text; 'single' quotes");
    EXPECT_EQ(quarlin::poll::csvField(""), "");
    EXPECT_EQ(quarlin::poll::csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(quarlin::poll::csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(quarlin::poll::csvField("two\r\nlines"), "\"two\r\nlines\"");
    EXPECT_EQ(quarlin::poll::csvField("lf\n"), "\"lf\n\"");
    EXPECT_EQ(quarlin::poll::csvField("cr\r"), "\"cr\r\"");

    // Port 161 is left out and any other port follows a colon. An IPv6 address with a port is
    // bracketed so the port's colon stands apart from the address's own colons.
    EXPECT_EQ(quarlin::poll::endpointText(ipv4(7)), "192.0.2.7");
    EXPECT_EQ(quarlin::poll::endpointText(ipv4(7, 1161)), "192.0.2.7:1161");
    EXPECT_EQ(quarlin::poll::endpointText(ipv6(161)), "2001:db8::1");
    EXPECT_EQ(quarlin::poll::endpointText(ipv6(1161)), "[2001:db8::1]:1161");
}

TEST(ResultForms, WritesTheCsvHeaderAndOneRecordPerStatus) {
    // Column names are the objects as the user wrote them, the first of each pair, not the numeric
    // OIDs. The Lines form has no header at all.
    EXPECT_EQ(quarlin::poll::headerText(OutputFormat::Csv, {{"sysDescr.0", "1.3.6.1.2.1.1.1.0"},
                                                            {".1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5.0"}}),
              "device,address,status,error,reply_from,rtt_ms,sysDescr.0,.1.3.6.1.2.1.1.5.0\n");
    EXPECT_EQ(quarlin::poll::headerText(OutputFormat::Lines, {{"sysDescr.0", "1.3.6.1.2.1.1.1.0"}}), "");

    struct Case {
        const char* name;
        std::string device;
        std::optional<Endpoint> asked;
        PollResult result;
        const char* expected;
    };
    // rtt_ms is the round trip in microseconds over 1000, with three decimals: 1000007 → 1000.007
    // and 0 → 0.000. errorStatus 2 is written as noSuchName, while an unknown 42 is written as the
    // number. A record without values still gets one empty column per object, hence the trailing
    // ",,". A device with no asked endpoint has an empty address column.
    const Case cases[] = {
        {"answered", "router1", ipv4(7), answered({"Router 42", "r1"}),
         "router1,192.0.2.7,answered,,,1.234,Router 42,r1\n"},
        {"values quoted", "192.0.2.7:1161", ipv4(7, 1161), answered({"A, \"B\"\r\nC", ""}, 1000007),
         "192.0.2.7:1161,192.0.2.7:1161,answered,,,1000.007,\"A, \"\"B\"\"\r\nC\",\n"},
        {"from another address", "[2001:db8::1]:1161", ipv6(1161),
         fromElsewhere(answered({"x", "y"}, 0), ipv4(8, 1161)),
         "[2001:db8::1]:1161,[2001:db8::1]:1161,answered,,192.0.2.8:1161,0.000,x,y\n"},
        {"from another port", "192.0.2.7", ipv4(7), fromElsewhere(answered({"x", "y"}), ipv4(7, 40000)),
         "192.0.2.7,192.0.2.7,answered,,192.0.2.7:40000,1.234,x,y\n"},
        {"agent error", "r", ipv4(7), settled(PollStatus::AgentError, 2),
         "r,192.0.2.7,agent-error,noSuchName,,0.056,,\n"},
        {"unknown error-status", "r", ipv4(7), settled(PollStatus::AgentError, 42),
         "r,192.0.2.7,agent-error,42,,0.056,,\n"},
        {"bad reply", "r", ipv4(7), fromElsewhere(settled(PollStatus::BadReply), ipv4(9)),
         "r,192.0.2.7,bad-reply,,192.0.2.9,0.056,,\n"},
        {"no reply", "r", ipv4(7), settled(PollStatus::NoReply), "r,192.0.2.7,no-reply,,,,,\n"},
        {"refused", "r", ipv4(7), settled(PollStatus::Refused), "r,192.0.2.7,refused,,,,,\n"},
        {"not resolved", "nowhere.example:1161", std::nullopt, settled(PollStatus::NameNotResolved),
         "nowhere.example:1161,,not-resolved,,,,,\n"},
    };
    for (const Case& c : cases) {
        // The last argument is the object count, two here to match the two-value results and the
        // two trailing empty columns.
        EXPECT_EQ(quarlin::poll::recordText(OutputFormat::Csv, c.device, c.asked, c.result, 2), c.expected) << c.name;
    }
}

// What `quarlin AGENT community -l` prints for a description.
std::string toolLine(const std::string& agent, const std::string& description) {
    quarlin::test::OutputCapture output;
    // The Reporter gets at most the first 29 characters of the agent; the 29-character and longer
    // device names below check that the Lines form agrees with this.
    quarlin::Reporter reporter(output.file(), quarlin::OutputForm::OneLine, agent.substr(0, 29).c_str());
    reporter.reportDescription(description.c_str());
    return output.text();
}

TEST(ResultForms, TheLinesFormWritesAnAnswerExactlyAsTheToolsOneLineForm) {
    struct Case {
        std::string device;
        std::vector<std::string> values;
        // The description the tool would have got: the values joined by commas.
        std::string description;
    };
    // The description is the values joined by commas. So two empty values give ",", and a value's
    // own commas, CR, LF and percent signs pass through as in the tool's line.
    const Case cases[] = {
        {"192.0.2.7", {"Router 42"}, "Router 42"},
        {"router1:1161", {"A\r\nB"}, "A\r\nB"},
        {"[2001:db8::1]:1161", {"a\nb\rc\n"}, "a\nb\rc\n"},
        {"r", {"x,y,,z", "100% %s%n"}, "x,y,,z,100% %s%n"},
        {"r", {"", ""}, ","},
        {"r", {""}, ""},
        {"a-device-name-longer-than-29-characters.example.net", {"D"}, "D"},
        {"a-device-name-of-29-character", {"D\r\n", "E"}, "D\r\n,E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            quarlin::poll::recordText(OutputFormat::Lines, c.device, ipv4(7), answered(c.values), c.values.size()),
            toolLine(c.device, c.description))
            << c.device << " " << c.description;
    }
}

TEST(ResultForms, TheLinesFormNamesEveryDeviceThatDidNotAnswerAfterTheToolsFailureText) {
    struct Case {
        std::string device;
        PollResult result;
        const char* expected;
    };
    const std::string longName = "a-device-name-longer-than-29-characters.example.net";
    // Each line is kFailureText, the device name as given (not cut to 29 characters) and the
    // status. An agent error adds the error-status name, or the number when it has no name: 5
    // gives genErr and -1 gives -1.
    const Case cases[] = {
        {"192.0.2.7", settled(PollStatus::NoReply), "Error with community string,192.0.2.7,no-reply\n"},
        {"[::1]:1161", settled(PollStatus::Refused), "Error with community string,[::1]:1161,refused\n"},
        {"r", settled(PollStatus::AgentError, 5), "Error with community string,r,agent-error,genErr\n"},
        {"r", settled(PollStatus::AgentError, -1), "Error with community string,r,agent-error,-1\n"},
        {"r", settled(PollStatus::BadReply), "Error with community string,r,bad-reply\n"},
        {longName, settled(PollStatus::NameNotResolved),
         "Error with community string,a-device-name-longer-than-29-characters.example.net,not-resolved\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quarlin::poll::recordText(OutputFormat::Lines, c.device, ipv4(7), c.result, 1), c.expected);
    }
    // The tool's own failure line, without its line end, starts each of them.
    quarlin::test::OutputCapture output;
    // A temporary Reporter writes the tool's failure line, so kFailureText cannot drift from it
    // unnoticed.
    quarlin::Reporter(output.file(), quarlin::OutputForm::OneLine, "r").reportFailure();
    EXPECT_EQ(output.text(), std::string(quarlin::poll::kFailureText) + "\n");
}

}  // namespace

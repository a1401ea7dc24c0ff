// The real quarlin-poll program against Debian's snmpd and a scripted agent
// on many loopback addresses in the test's private network, some of them
// made silent or lossy by the packet filter: every device's result is
// checked.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/Datagrams.h"
#include "tests/support/PacketFilter.h"
#include "tests/support/SnmpdAgent.h"
#include "tests/support/ToolCommand.h"
#include "tests/support/ToolRun.h"

namespace {

using quarlin::test::pollToolCommand;
using quarlin::test::SnmpdAgent;
using quarlin::test::testingWindowsBuild;
using quarlin::test::toolCommand;
using quarlin::test::ToolOutcome;
using quarlin::test::ToolRun;

// The tool paths come from macros defined by the build. The sixth column of kHeader, rtt_ms, is
// the one that rowsWithoutTimes masks.
constexpr char kPollTool[] = QUARLIN_POLL_TOOL_PATH;
constexpr char kTool[] = QUARLIN_TOOL_PATH;
constexpr char kDescription[] = "Quarlin e2e agent";
constexpr char kHeader[] = "device,address,status,error,reply_from,rtt_ms,sysDescr.0";

std::string agentConfiguration() {
    return std::string("rocommunity public 127.0.0.0/8\nrocommunity6 public ::1/128\nsysDescr ") + kDescription + "\n";
}

// A UDP socket bound to address:161.
int boundSocket(const char* address) {
    // Throws when creating the socket, parsing the address or binding fails; every later use
    // assumes a bound handle.
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(161);
    if (handle < 0 || inet_pton(AF_INET, address, &local.sin_addr) != 1 ||
        bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        throw std::runtime_error(std::string("cannot bind ") + address + ":161");
    }
    return handle;
}

// An agent asked at 127.0.3.1 that answers from 127.0.3.2, as an agent with
// several addresses may: every request gets a GetResponse with the same
// request-id and community, until the agent is destroyed.
class AgentAnsweringFromAnotherAddress {
public:
    // Members are built in declaration order. Both sockets are bound and stop_ is false before
    // thread_ starts serve(), which holds only while thread_ stays the last member.
    AgentAnsweringFromAnotherAddress()
        : asked_(boundSocket("127.0.3.1")), answering_(boundSocket("127.0.3.2")), thread_([this] { serve(); }) {}
    // The thread is joined before the sockets close, so serve() never polls or sends on a closed
    // handle.
    ~AgentAnsweringFromAnotherAddress() {
        stop_ = true;
        thread_.join();
        close(asked_);
        close(answering_);
    }
    AgentAnsweringFromAnotherAddress(const AgentAnsweringFromAnotherAddress&) = delete;
    AgentAnsweringFromAnotherAddress& operator=(const AgentAnsweringFromAnotherAddress&) = delete;

private:
    void serve() {
        while (!stop_) {
            pollfd entry{asked_, POLLIN, 0};
            // The 50 ms timeout bounds how long a set stop_ goes unnoticed; timeouts and poll
            // errors simply loop.
            if (poll(&entry, 1, 50) <= 0) continue;
            std::uint8_t octets[4096];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t length =
                recvfrom(asked_, octets, sizeof octets, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (length <= 0) continue;
            // Datagrams that do not decode are dropped without a reply.
            quarlin::snmp::MessageDecoder decoder(octets, static_cast<std::int32_t>(length));
            const std::unique_ptr<quarlin::snmp::SnmpMessage> request(decoder.release());
            if (!request) continue;
            quarlin::test::Response fields;
            fields.requestId = request->getRequestId();
            const std::string community = request->getCommunity();
            fields.community = community;
            const quarlin::test::Octets reply = quarlin::test::sysDescrResponse("Scripted agent", fields);
            sendto(answering_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }

    int asked_;
    int answering_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The CSV rows, with each round-trip time replaced by "rtt" where there is one.
std::vector<std::string> rowsWithoutTimes(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        // A trailing carriage return is dropped so that CRLF and LF output compare alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, ',')) fields.push_back(field);
        // Only a time that is present becomes "rtt". The header's rtt_ms and the empty time column
        // of unanswered rows stay as they are.
        if (fields.size() > 5 && !fields[5].empty() && fields[5] != "rtt_ms") fields[5] = "rtt";
        std::string row;
        for (std::size_t i = 0; i < fields.size(); ++i) row += (i > 0 ? "," : "") + fields[i];
        if (line.back() == ',') row += ',';
        rows.push_back(row);
    }
    return rows;
}

class PollTool : public testing::Test {
protected:
    void SetUp() override {
        // Skips rather than fails when snmpd or nft is missing, since every test here starts the
        // agent and most apply a filter.
        if (!SnmpdAgent::installed() || !quarlin::test::packetFilterInstalled()) {
            GTEST_SKIP() << "needs Debian's snmpd and nft (packages snmpd, nftables)";
        }
    }

    std::string writeList(const std::string& text) {
        // mkstemp replaces the XXXXXX in place and creates the file. It is then closed and
        // rewritten by name through ofstream. The path is kept so that TearDown deletes it even
        // when the test fails.
        char path[] = "/tmp/quarlin-poll-list-XXXXXX";
        const int handle = mkstemp(path);
        if (handle < 0) throw std::runtime_error("cannot make a list file");
        close(handle);
        std::ofstream(path) << text;
        lists_.emplace_back(path);
        return path;
    }

    void TearDown() override {
        for (const std::string& list : lists_) std::remove(list.c_str());
    }

    std::vector<std::string> lists_;
};

TEST_F(PollTool, EveryDeviceOfAMixedListGetsItsOwnResultInListOrder) {
    const SnmpdAgent agent(agentConfiguration(), "public", "udp:127.0.0.1:161,udp:127.0.0.2:161,udp6:[::1]:161");
    const AgentAnsweringFromAnotherAddress multiHomed;
    ASSERT_EQ(quarlin::test::applyPacketFilter(R"(table inet quarlin_e2e {
  chain input {
    type filter hook input priority 0; policy accept;
    ip daddr 127.0.1.1 udp dport 161 drop
  }
})"),
              "");
    // The list mixes comment lines, blank lines, leading spaces, a CRLF ending and a per-device
    // community. The expected rows hold none for the comment or blank lines, and none for the
    // entry with port 99999. The last entry uses community private, which the agent was not given,
    // and ends in no-reply.
    const std::string list = writeList(
        "# core routers\n"
        "127.0.0.1\n"
        "\n"
        "; lab\n"
        "  127.0.0.2   public\r\n"
        "[::1]\n"
        "127.0.1.1\n"
        "127.0.2.1\n"
        "127.0.3.1\n"
        "no-such-device.invalid\n"
        "127.0.0.1:99999\n"
        "agent.quarlin.test\n"
        "127.0.0.1 private\n");

    const ToolOutcome outcome = ToolRun(pollToolCommand(kPollTool, {"-q", "-t", "2", "-r", "2", list})).finish(30);

    // Windows names no refusing endpoint: such a device waits out its time.
    const std::string refused = testingWindowsBuild() ? "no-reply" : "refused";
    const std::vector<std::string> expected = {
        kHeader,
        std::string("127.0.0.1,127.0.0.1,answered,,,rtt,") + kDescription,
        std::string("127.0.0.2,127.0.0.2,answered,,,rtt,") + kDescription,
        std::string("[::1],::1,answered,,,rtt,") + kDescription,
        "127.0.1.1,127.0.1.1,no-reply,,,,",
        "127.0.2.1,127.0.2.1," + refused + ",,,,",
        "127.0.3.1,127.0.3.1,answered,,127.0.3.2,rtt,Scripted agent",
        "no-such-device.invalid,,not-resolved,,,,",
        std::string("agent.quarlin.test,127.0.0.1,answered,,,rtt,") + kDescription,
        "127.0.0.1,127.0.0.1,no-reply,,,,",
    };
    EXPECT_EQ(rowsWithoutTimes(outcome.output), expected) << outcome.output;
    // Exit status 1 follows from at least one device not answering.
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_LT(outcome.seconds, 6.0) << "silent devices wait out their time together";
}

TEST_F(PollTool, TheLinesFormIsTheToolsOwnLineForAnAnsweringDevice) {
    const SnmpdAgent agent(agentConfiguration(), "public");
    const std::string list = writeList("127.0.0.1\n127.0.2.1\n");

    // For the answering device, the lines form must match exactly what the single-device tool
    // prints with -l. It is followed by one error line for the device with no listener.
    const ToolOutcome poll = ToolRun(pollToolCommand(kPollTool, {"-q", "-t", "1", "-f", "lines", list})).finish(30);
    const ToolOutcome tool = ToolRun(toolCommand(kTool, {"127.0.0.1", "public", "-l"})).finish(30);

    const std::string failure = testingWindowsBuild() ? "no-reply" : "refused";
    EXPECT_EQ(poll.output,
              tool.output + quarlin::test::toolText("Error with community string,127.0.2.1," + failure + "\n"));
    EXPECT_EQ(poll.exitStatus, 1);
}

TEST_F(PollTool, AnsweringDevicesStillAnswerThroughRetriesWhenDatagramsAreLost) {
    // "udp:161" binds the agent on every address, so each of the 200 loopback addresses below
    // reaches it.
    const SnmpdAgent agent(agentConfiguration(), "public", "udp:161");
    // Each rule drops about one datagram in ten at random, requests coming in and replies going
    // out alike. A single try therefore fails with probability 1 - 0.9*0.9 = 0.19.
    ASSERT_EQ(quarlin::test::applyPacketFilter(R"(table inet quarlin_e2e_loss {
  chain input {
    type filter hook input priority 0; policy accept;
    udp dport 161 numgen random mod 10 0 drop
    udp sport 161 numgen random mod 10 0 drop
  }
})"),
              "");
    std::string text;
    std::vector<std::string> expected{kHeader};
    for (int n = 1; n <= 200; ++n) {
        const std::string address = "127.0.0." + std::to_string(n);
        text += address + "\n";
        std::string row = address;
        row += "," + address + ",answered,,,rtt,";
        row += kDescription;
        expected.push_back(row);
    }

    // Eight tries leave a device unanswered once in 0.19^8, about 6 in a billion.
    const ToolOutcome outcome =
        ToolRun(pollToolCommand(kPollTool, {"-q", "-t", "4", "-r", "8", writeList(text)})).finish(30);

    EXPECT_EQ(rowsWithoutTimes(outcome.output), expected);
    // Exit status 0 requires every one of the 200 devices to answer.
    EXPECT_EQ(outcome.exitStatus, 0);
}

}  // namespace

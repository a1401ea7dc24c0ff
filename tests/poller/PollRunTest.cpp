#include "poller/PollRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "poller/DeviceList.h"
#include "tests/app/OutputCapture.h"
#include "tests/polling/ScriptedChannel.h"

using quarlin::snmp::Endpoint;
using quarlin::test::FakeClock;
using quarlin::test::OutputCapture;
using quarlin::test::ScriptedChannel;

namespace {

Endpoint agent(std::uint8_t last, std::uint16_t port = 161) {
    return Endpoint{Endpoint::Family::Ipv4, {192, 0, 2, last}, port};
}

// Answers each request sent to 192.0.2.1 (any port) from where it went, and
// each sent to 192.0.2.2 from 192.0.2.3, with "Router" for every object.
class AnsweringChannel : public ScriptedChannel {
public:
    using ScriptedChannel::ScriptedChannel;

    SendResult send(const Endpoint& to, const std::uint8_t* octets, std::size_t length) override {
        const SendResult result = ScriptedChannel::send(to, octets, length);
        if (to.octets[3] == 1 || to.octets[3] == 2) {
            Endpoint from = to;
            if (to.octets[3] == 2) from.octets[3] = 3;
            deliver(from, answer(octets, length));
        }
        return result;
    }

private:
    static std::vector<std::uint8_t> answer(const std::uint8_t* octets, std::size_t length) {
        // The reply keeps the request's version, community and request-id, and answers each object
        // name with "Router".
        quarlin::snmp::MessageDecoder decoder(octets, static_cast<std::int32_t>(length));
        const std::unique_ptr<quarlin::snmp::SnmpMessage> request(decoder.release());
        quarlin::snmp::SnmpMessage reply(quarlin::snmp::kGetResponse, request->getVersion());
        reply.setCommunity(request->getCommunity());
        reply.setRequestId(request->getRequestId());
        // Bindings are numbered from 1 through getVarBindCount.
        for (std::int32_t i = 1; i <= request->getVarBindCount(); ++i) {
            reply.addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(request->getVarBindName(i)),
                                                        new quarlin::snmp::OctetStringValue("Router")));
        }
        // The buffer is sized by encodedSize, and encode writes through the cursor.
        std::vector<std::uint8_t> encoded(reply.encodedSize());
        std::uint8_t* cursor = encoded.data();
        reply.encode(cursor);
        return encoded;
    }
};

// Names answered on the second look for answers, so that the addresses known
// from the start are asked before: router.example is 192.0.2.1.
class ScriptedLookup : public quarlin::poll::NameLookup {
public:
    // Every name is queued an answer, but only router.example gets an endpoint, with the port
    // asked for. Any other name is answered without an endpoint and ends up not-resolved.
    void lookUp(std::size_t ticket, const std::string& name, std::uint16_t port) override {
        questions.push_back(name);
        quarlin::snmp::NameResolver::Answer answer;
        answer.ticket = ticket;
        if (name == "router.example") answer.endpoint = agent(1, port);
        pending_.push_back(answer);
    }
    std::vector<quarlin::snmp::NameResolver::Answer> takeAnswers() override {
        // The first look always comes back empty; the second and later ones hand over everything
        // queued.
        if (++looks_ < 2) return {};
        return std::exchange(pending_, {});
    }
    // Reports the queued answers as outstanding, so the poller knows lookups are still pending
    // while it gets nothing back.
    std::size_t outstanding() const override { return pending_.size(); }

    std::vector<std::string> questions;

private:
    std::vector<quarlin::snmp::NameResolver::Answer> pending_;
    int looks_ = 0;
};

// The list mixes names, literal addresses, ports and a community. Each name appears twice, with
// different ports.
TEST(PollRun, WritesOneResultPerListedDeviceInListOrderWhileNamesAreLookedUp) {
    std::vector<quarlin::poll::ListedDevice> devices;
    for (const char* line : {"nowhere.example", "192.0.2.9", "router.example:1161 private", "192.0.2.2",
                             "router.example", "nowhere.example:99"}) {
        devices.push_back(quarlin::poll::parseListLine(line).device);
    }
    quarlin::poll::PollOptions options;
    // The given names become the CSV column titles, and settings.objects holds the identifiers
    // sent in each request.
    options.objects = {{"sysDescr.0", "1.3.6.1.2.1.1.1.0"}, {"sysName.0", "1.3.6.1.2.1.1.5.0"}};
    options.settings.objects = {"1.3.6.1.2.1.1.1.0", "1.3.6.1.2.1.1.5.0"};
    options.settings.timePerDevice = std::chrono::seconds(2);

    FakeClock clock;
    AnsweringChannel channel(clock);
    ScriptedLookup names;
    OutputCapture results;
    OutputCapture terminal;
    quarlin::poll::ProgressLine progress(terminal.file(), false, false);
    const quarlin::poll::RunTotals totals =
        quarlin::poll::pollDevices(devices, options, channel, clock, names, results.file(), progress);

    // Rows follow list order. A not-resolved row has no address. An rtt of 0.000 follows from the
    // fake clock not moving between send and reply. reply_from is filled only for the reply from
    // 192.0.2.3.
    EXPECT_EQ(results.text(),
              "device,address,status,error,reply_from,rtt_ms,sysDescr.0,sysName.0\n"
              "nowhere.example,,not-resolved,,,,,\n"
              "192.0.2.9,192.0.2.9,no-reply,,,,,\n"
              "router.example:1161,192.0.2.1:1161,answered,,,0.000,Router,Router\n"
              "192.0.2.2,192.0.2.2,answered,,192.0.2.3,0.000,Router,Router\n"
              "router.example,192.0.2.1,answered,,,0.000,Router,Router\n"
              "nowhere.example:99,,not-resolved,,,,,\n");
    // Each name is looked up only once, even though both names appear twice with different ports.
    EXPECT_EQ(names.questions, (std::vector<std::string>{"nowhere.example", "router.example"})) << "each name once";
    ASSERT_GE(channel.sent.size(), 2u);
    EXPECT_EQ(channel.sent[0].to, agent(9)) << "an address is asked before the names are known";
    EXPECT_EQ(totals.tally.devices(), 6u);
    EXPECT_EQ(totals.tally.count(quarlin::snmp::PollStatus::Answered), 3u);
    EXPECT_EQ(totals.counters.otherEndpointReplies, 1u);
    EXPECT_TRUE(totals.askedIpv4);
    EXPECT_FALSE(totals.askedIpv6);
    EXPECT_FALSE(totals.writeFailed);
    // The run ends once the silent device's time has run out; nothing waits longer.
    EXPECT_EQ(clock.now(), std::chrono::seconds(2)) << "done when the silent device's time was spent";
}

}  // namespace

/*
 * Drives Poller with a FakeClock and a ScriptedChannel, so sends, waits and replies all happen in
 * fake time without a socket. The fixture's start builds the poller over the shared channel and
 * clock, and addAt adds a device and sets its address. runUntil calls run with the time remaining,
 * and the channel's wait moves the clock. turn runs with no time passing, to take what deliver
 * queued. Replies are built as SnmpMessage objects from a Reply and encoded. The tests cover retry
 * timing, request ids, how replies are matched, judged and counted, list-order output, the window
 * and rate limits, and a busy channel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <quarlin/snmp/polling/Poller.h>
#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/protocol/WellKnownOids.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "tests/polling/ScriptedChannel.h"

using quarlin::snmp::Endpoint;
using quarlin::snmp::kGetResponse;
using quarlin::snmp::kSysDescr0;
using quarlin::snmp::Poller;
using quarlin::snmp::PollResult;
using quarlin::snmp::PollSettings;
using quarlin::snmp::PollStatus;
using quarlin::snmp::SnmpMessage;
using quarlin::test::FakeClock;
using quarlin::test::ScriptedChannel;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

namespace {

// The numeric OID of the second object that RepliesAreJudged asks for.
constexpr char kSysName0[] = "1.3.6.1.2.1.1.5.0";

Endpoint agent(std::uint8_t n) { return Endpoint{Endpoint::Family::Ipv4, {192, 0, 2, n}, 161}; }

// The defaults make a reply that matches a request from these settings: community public, version
// 0, GetResponse, and one sysDescr.0 binding with value "Router". Only requestId must be given;
// tests change one field to make a reply that does not match.
struct Reply {
    std::int32_t requestId;
    std::string community = "public";
    std::int32_t version = 0;
    std::vector<std::pair<std::string, std::string>> bindings = {{kSysDescr0, "Router"}};
    std::int32_t errorStatus = 0;
    std::uint8_t pduType = kGetResponse;
};

std::vector<std::uint8_t> encode(const Reply& reply) {
    SnmpMessage message(reply.pduType, reply.version);
    message.setCommunity(reply.community.c_str());
    message.setRequestId(reply.requestId);
    message.setErrorStatus(reply.errorStatus);
    // The error index points at the first binding whenever an error status is set.
    message.setErrorIndex(reply.errorStatus != 0 ? 1 : 0);
    for (const auto& [name, value] : reply.bindings) {
        message.addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(name.c_str()),
                                                      new quarlin::snmp::OctetStringValue(value.c_str())));
    }
    // The buffer is sized by encodedSize, and encode writes through a cursor that it advances.
    std::vector<std::uint8_t> octets(message.encodedSize());
    std::uint8_t* cursor = octets.data();
    message.encode(cursor);
    return octets;
}

// 7 s in three tries: waits of 1, 2 and 4 s.
PollSettings sevenSecondsInThreeTries() {
    // With backoff 2 the waits double, 1 + 2 + 4 = 7 s, so tries go out at 0, 1 and 3 s and the
    // device settles at 7 s.
    PollSettings settings;
    settings.timePerDevice = seconds(7);
    settings.tries = 3;
    settings.backoff = 2.0;
    settings.rate = 1000.0;
    settings.window = 100;
    return settings;
}

class PollerTest : public ::testing::Test {
protected:
    void start(const PollSettings& settings = sevenSecondsInThreeTries()) {
        poller = std::make_unique<Poller>(channel, clock, settings);
    }

    std::size_t addAt(std::uint8_t n, const std::string& community = "public") {
        const std::size_t device = poller->addDevice(community);
        poller->setAddress(device, agent(n));
        return device;
    }

    // Turns until the fake clock reaches at (or everything is settled).
    void runUntil(nanoseconds at) {
        // The turn limit turns a poller whose run never lets the clock reach the target into a
        // test failure instead of an endless loop.
        for (int turns = 0; clock.now() < at && !poller->finished(); ++turns) {
            ASSERT_LT(turns, 100000) << "the poller never waits";
            // Each run gets the remaining time as its limit. The channel's wait moves the clock by
            // that whole limit when its inbox is empty.
            poller->run(at - clock.now());
        }
    }
    // One turn without time passing: takes what was delivered.
    void turn() { poller->run(nanoseconds{0}); }

    std::vector<nanoseconds> sendTimes() const {
        std::vector<nanoseconds> times;
        for (const auto& sent : channel.sent) times.push_back(sent.at);
        return times;
    }

    FakeClock clock;
    ScriptedChannel channel{clock};
    std::unique_ptr<Poller> poller;
};

TEST_F(PollerTest, TriesAtTheRightTimesAndNoReplyOnlyWhenTheWholeTimeIsSpent) {
    start();
    const std::size_t device = addAt(1);

    // At 6.999 s all three tries have gone out and the device is still Pending; it becomes NoReply
    // at exactly 7 s. Two of the three sends count as retries.
    runUntil(seconds(7) - milliseconds(1));
    EXPECT_EQ(sendTimes(), (std::vector<nanoseconds>{seconds(0), seconds(1), seconds(3)}));
    EXPECT_EQ(poller->result(device).status, PollStatus::Pending);

    runUntil(seconds(8));
    EXPECT_EQ(poller->result(device).status, PollStatus::NoReply);
    EXPECT_EQ(poller->result(device).tries, 3);
    EXPECT_EQ(clock.now(), seconds(7)) << "settled exactly when its time was spent";
    EXPECT_EQ(poller->counters().retriesSent, 2u);
}

TEST_F(PollerTest, EveryTryCarriesTheSameRequestAndEachDeviceItsOwnId) {
    start();
    const std::size_t first = addAt(1);
    const std::size_t second = addAt(2);
    runUntil(seconds(4));

    // Two devices, each tried at 0, 1 and 3 s, make six datagrams by 4 s.
    ASSERT_EQ(channel.sent.size(), 6u);
    EXPECT_NE(poller->requestId(first), poller->requestId(second));
    for (const auto& sent : channel.sent) {
        // channel.sent[device] is taken as that device's first datagram, since the two devices are
        // 0 and 1 and their first tries are the first two sends.
        const std::size_t device = sent.to == agent(1) ? first : second;
        quarlin::snmp::MessageDecoder decoder(sent.octets.data(), static_cast<std::int32_t>(sent.octets.size()));
        const std::unique_ptr<SnmpMessage> request(decoder.release());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->getRequestId(), poller->requestId(device));
        EXPECT_EQ(request->getPduType(), quarlin::snmp::kGetRequest);
        EXPECT_STREQ(request->getCommunity(), "public");
        EXPECT_STREQ(request->getVarBindName(1), kSysDescr0);
        EXPECT_EQ(sent.octets, channel.sent[device].octets) << "a retry is the first try's datagram again";
    }
}

TEST_F(PollerTest, AReplyToTheFirstTryCountsAfterTheSecondWasSent) {
    start();
    const std::size_t device = addAt(1);
    runUntil(milliseconds(1500));
    ASSERT_EQ(channel.sent.size(), 2u);

    // The reply carries the one request id that both tries share, so it answers the device even
    // though it came after the second try.
    channel.deliver(agent(1), encode(Reply{poller->requestId(device)}));
    turn();

    const PollResult& result = poller->result(device);
    EXPECT_EQ(result.status, PollStatus::Answered);
    EXPECT_EQ(result.values, std::vector<std::string>{"Router"});
    EXPECT_EQ(result.tries, 2);
    // The round trip runs from the latest try at 1 s to the reply at 1.5 s, giving 500 ms.
    EXPECT_EQ(result.roundTrip, milliseconds(500)) << "from the latest try";
    EXPECT_FALSE(result.fromOtherEndpoint);
    runUntil(seconds(10));
    EXPECT_EQ(channel.sent.size(), 2u) << "an answered device is not asked again";
}

TEST_F(PollerTest, RepliesThatBelongToNoLiveRequestAreCountedAndNeverAttributed) {
    start();
    const std::size_t device = addAt(1);
    // This device is settled as unresolved and never sent anything, so a reply carrying its id has
    // no live request to match.
    const std::size_t neverAsked = poller->addDevice("public");
    poller->settleUnresolved(neverAsked);
    runUntil(milliseconds(100));
    const std::int32_t id = poller->requestId(device);

    Reply otherPdu{id};
    otherPdu.pduType = quarlin::snmp::kGetRequest;
    Reply otherCommunity{id};
    otherCommunity.community = "private";
    Reply otherVersion{id};
    otherVersion.version = 1;
    // Five replies carry a wrong id, the id of the device never asked, a GetRequest type, another
    // community or another version, and each counts as unmatched. The truncated datagram counts as
    // undecodable instead. None of them settles the asked device.
    channel.deliver(agent(1), encode(Reply{id + 7}));
    channel.deliver(agent(1), encode(Reply{poller->requestId(neverAsked)}));
    channel.deliver(agent(1), encode(otherPdu));
    channel.deliver(agent(1), encode(otherCommunity));
    channel.deliver(agent(1), encode(otherVersion));
    channel.deliver(agent(1), {0x30, 0x03, 0x02, 0x01});
    turn();

    EXPECT_EQ(poller->counters().unmatchedReplies, 5u);
    EXPECT_EQ(poller->counters().undecodableDatagrams, 1u);
    EXPECT_EQ(poller->result(device).status, PollStatus::Pending);
    EXPECT_EQ(poller->result(neverAsked).status, PollStatus::NameNotResolved);
}

TEST_F(PollerTest, DuplicateAndLateRepliesAreCountedAndChangeNothing) {
    start();
    const std::size_t answered = addAt(1);
    const std::size_t silent = addAt(2);
    runUntil(milliseconds(100));
    channel.deliver(agent(1), encode(Reply{poller->requestId(answered)}));
    turn();
    // A second reply to an answered device counts as a duplicate, and the first values stay.
    Reply again{poller->requestId(answered)};
    again.bindings = {{kSysDescr0, "Another text"}};
    channel.deliver(agent(1), encode(again));
    turn();

    runUntil(seconds(8));
    ASSERT_EQ(poller->result(silent).status, PollStatus::NoReply);
    // A reply to a device already settled as NoReply counts as late and leaves its status.
    channel.deliver(agent(2), encode(Reply{poller->requestId(silent)}));
    turn();

    EXPECT_EQ(poller->counters().duplicateReplies, 1u);
    EXPECT_EQ(poller->counters().lateReplies, 1u);
    EXPECT_EQ(poller->result(answered).values, std::vector<std::string>{"Router"});
    EXPECT_EQ(poller->result(silent).status, PollStatus::NoReply);
}

TEST_F(PollerTest, AReplyFromAnotherEndpointIsTakenAndFlagged) {
    start();
    const std::size_t device = addAt(1);
    runUntil(milliseconds(100));
    // The reply is matched by request id even though it came from agent 9; the result keeps the
    // sender and the flag.
    channel.deliver(agent(9), encode(Reply{poller->requestId(device)}));
    turn();

    const PollResult& result = poller->result(device);
    EXPECT_EQ(result.status, PollStatus::Answered);
    EXPECT_TRUE(result.fromOtherEndpoint);
    EXPECT_EQ(result.replyFrom, agent(9));
    EXPECT_EQ(poller->counters().otherEndpointReplies, 1u);
}

TEST_F(PollerTest, RepliesAreJudged) {
    PollSettings settings = sevenSecondsInThreeTries();
    // With two objects, a reply answers only when it names both in the asked order. Swapped or
    // missing names make BadReply, error status 2 makes AgentError, and a port-unreachable report
    // makes Refused.
    settings.objects = {kSysDescr0, kSysName0};
    start(settings);
    const std::size_t answered = addAt(1);
    const std::size_t agentError = addAt(2);
    const std::size_t wrongNames = addAt(3);
    const std::size_t missingOne = addAt(4);
    const std::size_t refused = addAt(5);
    runUntil(milliseconds(100));

    Reply both{poller->requestId(answered)};
    both.bindings = {{kSysDescr0, "Router"}, {kSysName0, "core-1"}};
    Reply error{poller->requestId(agentError)};
    error.errorStatus = 2;
    Reply swapped{poller->requestId(wrongNames)};
    swapped.bindings = {{kSysName0, "core-1"}, {kSysDescr0, "Router"}};
    channel.deliver(agent(1), encode(both));
    channel.deliver(agent(2), encode(error));
    channel.deliver(agent(3), encode(swapped));
    channel.deliver(agent(4), encode(Reply{poller->requestId(missingOne)}));
    channel.reportUnreachable(agent(5));
    turn();

    EXPECT_EQ(poller->result(answered).status, PollStatus::Answered);
    EXPECT_EQ(poller->result(answered).values, (std::vector<std::string>{"Router", "core-1"}));
    EXPECT_EQ(poller->result(agentError).status, PollStatus::AgentError);
    EXPECT_EQ(poller->result(agentError).errorStatus, 2);
    EXPECT_STREQ(quarlin::snmp::errorStatusName(poller->result(agentError).errorStatus), "noSuchName");
    EXPECT_EQ(poller->result(wrongNames).status, PollStatus::BadReply);
    EXPECT_EQ(poller->result(missingOne).status, PollStatus::BadReply);
    EXPECT_EQ(poller->result(refused).status, PollStatus::Refused);
    EXPECT_TRUE(poller->finished());
}

TEST_F(PollerTest, ResultsComeOutInListOrderWhateverOrderRepliesArriveIn) {
    start();
    std::vector<std::size_t> devices;
    for (std::uint8_t n = 1; n <= 5; ++n) devices.push_back(addAt(n));
    runUntil(milliseconds(100));

    std::vector<std::size_t> out;
    const auto collect = [&out](std::size_t device, const PollResult& result) {
        EXPECT_NE(result.status, PollStatus::Pending);
        out.push_back(device);
    };
    const struct {
        std::size_t replying;
        std::vector<std::size_t> outSoFar;
    } steps[] = {
        {4, {}}, {2, {}}, {0, {0}}, {3, {0}}, {1, {0, 1, 2, 3, 4}},
    };
    for (const auto& step : steps) {
        Reply reply{poller->requestId(devices[step.replying])};
        reply.bindings = {{kSysDescr0, "Router " + std::to_string(step.replying)}};
        channel.deliver(agent(static_cast<std::uint8_t>(step.replying + 1)), encode(reply));
        turn();
        poller->takeInOrder(collect);
        EXPECT_EQ(out, step.outSoFar) << "after the reply to device " << step.replying;
    }
    for (std::size_t device : devices) {
        EXPECT_EQ(poller->result(device).values, std::vector<std::string>{"Router " + std::to_string(device)});
    }
}

TEST_F(PollerTest, NeitherTheWindowNorTheRateIsEverExceeded) {
    PollSettings settings;
    settings.timePerDevice = seconds(1);
    settings.tries = 2;
    settings.rate = 50.0;
    settings.window = 8;
    start(settings);
    // A device's last address octet equals its index, so requestId(n) below is the id of the
    // device at address n.
    for (int n = 0; n < 60; ++n) addAt(static_cast<std::uint8_t>(n));

    // Every third device answers its first try at once.
    std::size_t answeredSoFar = 0;
    for (int turns = 0; !poller->finished(); ++turns) {
        ASSERT_LT(turns, 100000);
        poller->run(seconds(1));
        for (; answeredSoFar < channel.sent.size(); ++answeredSoFar) {
            const auto& sent = channel.sent[answeredSoFar];
            const std::uint8_t n = sent.to.octets[3];
            if (n % 3 == 0) {
                // Devices 0, 3, …, 57 answer, 20 of 60, and the other 40 fail after their two
                // tries.
                channel.deliver(sent.to, encode(Reply{poller->requestId(n)}));
            }
        }
        const auto progress = poller->progress();
        // The number of devices asked but not yet settled must never exceed the window of 8.
        EXPECT_LE(progress.asked - progress.answered - progress.failed, settings.window);
    }

    // Burst: the rate's 20 ms, at least one datagram.
    const std::size_t burst = 1;
    const auto times = sendTimes();
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::size_t inLastSecond = 0;
        for (std::size_t j = 0; j <= i; ++j) {
            if (times[i] - times[j] < seconds(1)) ++inLastSecond;
        }
        EXPECT_LE(inLastSecond, static_cast<std::size_t>(settings.rate) + burst) << "send " << i;
    }
    EXPECT_EQ(poller->progress().answered, 20u);
    EXPECT_EQ(poller->progress().failed, 40u);
}

TEST_F(PollerTest, ABusyChannelDelaysASendWithoutSpendingATry) {
    start();
    const std::size_t device = addAt(1);
    // The next three sends report Busy; the channel records none of them, and the device's try
    // count stays 0.
    channel.busySends = 3;
    for (int i = 0; i < 3; ++i) poller->run(milliseconds(10));

    EXPECT_EQ(poller->result(device).tries, 0);
    runUntil(milliseconds(100));
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(poller->result(device).tries, 1);
    // After three busy sends, asked is still 1, so a busy send is not counted as asking again.
    EXPECT_EQ(poller->progress().asked, 1u);
}

}  // namespace

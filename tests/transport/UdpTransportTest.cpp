/*
 * Tests UdpTransport, which sends encoded SnmpMessages to one agent and decodes the datagrams it
 * receives, against UdpPeer agents on 127.0.0.1. Exchange sets up the common case: the transport
 * sends one request so the agent learns the transport's port, and answer then replies to that
 * port. The tests cover hosts that leave the transport not ready, the exact octets on the wire,
 * and messages too long to send. They also cover the receive buffer after short, full and
 * oversized datagrams, time-outs including zero, and waiting on a descriptor above FD_SETSIZE.
 */
#include <quarlin/snmp/transport/UdpTransport.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "platform/Sockets.h"
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/Octets.h"
#include "tests/fixtures/ToolRequest.h"
#include "tests/support/Clock.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/UdpPeer.h"

namespace {

using quarlin::test::secondsNow;
using quarlin::test::toHex;
using quarlin::test::UdpPeer;
using Octets = std::vector<std::uint8_t>;

Octets encodingOf(const quarlin::snmp::SnmpMessage& message) {
    // Sized by encodedSize, so encode fills the vector exactly.
    Octets octets(message.encodedSize());
    std::uint8_t* cursor = octets.data();
    message.encode(cursor);
    return octets;
}

// A GetResponse the library itself encodes, so it decodes for sure.
Octets responseWithRequestId(std::int32_t requestId) {
    quarlin::snmp::SnmpMessage response(162, 0);
    response.setRequestId(requestId);
    return encodingOf(response);
}

// count octets counting up from first, so a shifted or cut copy shows.
Octets pattern(std::size_t count, std::uint8_t first) {
    Octets octets(count);
    // The octet value wraps modulo 256; pattern(100, 0x80), for example, runs from 0x80 to 0xE3.
    for (std::size_t i = 0; i < count; ++i) octets[i] = static_cast<std::uint8_t>(first + i);
    return octets;
}

Octets bufferOf(const quarlin::snmp::UdpTransport& transport) {
    // Copies the whole buffer, getBufferSize octets rather than the received length, so leftovers
    // past the last datagram show in comparisons.
    return Octets(transport.getBuffer(), transport.getBuffer() + transport.getBufferSize());
}

// A ready transport and its agent, a peer on 127.0.0.1. The transport has
// sent one request, so the agent knows the port to answer to.
class Exchange {
public:
    Exchange() {
        EXPECT_TRUE(transport.isReady());
        EXPECT_GT(transport.send(*quarlin::test::buildToolRequest("public")), 0);
        // Waits up to two seconds for the request; its source port is the transport's socket,
        // where every answer must go.
        const auto request = agent.receive(2000);
        if (request) transportPort = request->sourcePort;
        EXPECT_NE(transportPort, 0) << "the transport's request did not arrive";
    }

    void answer(const Octets& octets) { agent.sendTo(transportPort, octets); }

    UdpPeer agent;
    // Declared after agent, so the agent is already bound and agent.port() is valid when the
    // transport is built.
    quarlin::snmp::UdpTransport transport{agent.port(), "127.0.0.1"};
    std::uint16_t transportPort = 0;
};

TEST(UdpTransport, NotReadyAnswersAtOnceAndSendsNothing) {
    struct Case {
        const char* name;
        const char* host;
        bool lookupFails;
    };
    const Case cases[] = {
        {"host name that does not resolve", "no-such-agent.invalid", true},
        {"empty host", "", false},
        {"no host", nullptr, false},
    };
    for (const Case& c : cases) {
        // Binds the agent's port, so any datagram the not-ready transport sent would be caught by
        // the last check.
        UdpPeer agent(161);
        quarlin::snmp::UdpTransport transport(161, c.host);
        const double start = secondsNow();
        EXPECT_FALSE(transport.isReady()) << c.name;
        EXPECT_EQ(transport.send(*quarlin::test::buildToolRequest("public")), 0) << c.name;
        EXPECT_EQ(transport.receive(), nullptr) << c.name;
        // The default time-out is 5 seconds; a not-ready transport never waits.
        EXPECT_LT(secondsNow() - start, 1.0) << c.name;
        // Only the failed lookup sets an error; an empty or null host leaves getLastError at 0.
        EXPECT_EQ(transport.getLastError() != 0, c.lookupFails) << c.name;
        EXPECT_FALSE(agent.receive(100)) << c.name << ": a datagram was sent";
    }
}

TEST(UdpTransport, SendsTheExactEncodingToTheAgentsPort) {
    struct Case {
        const char* name;
        const char* host;
        std::int32_t port;
    };
    const Case cases[] = {
        {"dotted address", "127.0.0.1", 161},
        {"host name", quarlin::test::kAgentHostName, 161},
        {"port above 65535 keeps its low 16 bits", "127.0.0.1", 65536 + 161},
    };
    const auto request = quarlin::test::buildToolRequest("public");
    for (const Case& c : cases) {
        UdpPeer agent(161);
        quarlin::snmp::UdpTransport transport(c.port, c.host);
        ASSERT_TRUE(transport.isReady()) << c.name << ", error " << transport.getLastError();
        // getPort keeps the number given; 65536 + 161 still reaches the agent bound on 161,
        // because only its low 16 bits form the address.
        EXPECT_EQ(transport.getPort(), c.port) << c.name;
        EXPECT_EQ(transport.send(*request), static_cast<std::int32_t>(request->encodedSize())) << c.name;
        const auto datagram = agent.receive(2000);
        ASSERT_TRUE(datagram) << c.name;
        // Comparing hex strings makes a mismatch readable in the failure message.
        EXPECT_EQ(toHex(datagram->octets), toHex(quarlin::test::toolRequestOctets("public"))) << c.name;
    }
}

TEST(UdpTransport, MessageTooLongForADatagramSendsNothing) {
    UdpPeer agent(161);
    quarlin::snmp::UdpTransport transport(161, "127.0.0.1");
    quarlin::snmp::SnmpMessage message(160, 0);
    // The longest community there is: the message outgrows a UDP datagram.
    message.setCommunity(std::string(65535, 'c').c_str());
    EXPECT_EQ(transport.send(message), 0);
    EXPECT_EQ(transport.getLastError(), EMSGSIZE);
    EXPECT_FALSE(agent.receive(100));
}

TEST(UdpTransport, ReceiveDecodesTheDatagram) {
    Exchange exchange;
    exchange.answer(responseWithRequestId(77));
    const std::unique_ptr<quarlin::snmp::SnmpMessage> reply(exchange.transport.receive());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->getRequestId(), 77);
    EXPECT_EQ(reply->getPduType(), 162);
}

TEST(UdpTransport, BufferHoldsTheLastDatagramFollowedByZeros) {
    Exchange exchange;
    quarlin::snmp::UdpTransport& transport = exchange.transport;
    exchange.answer(pattern(200, 0x10));
    // Deleting a null pointer does nothing, so this holds whether or not the pattern decodes; only
    // the buffer is checked.
    delete transport.receive();
    const Octets shorter = pattern(100, 0x80);
    exchange.answer(shorter);
    delete transport.receive();

    // The 100 new octets replace the first 100 of the earlier 200, and octets 100 to 199 must read
    // zero rather than keep the first datagram's remains.
    ASSERT_EQ(transport.getReceivedLength(), 100);
    Octets expected = shorter;
    expected.resize(static_cast<std::size_t>(transport.getBufferSize()), 0);
    EXPECT_EQ(bufferOf(transport), expected);
}

TEST(UdpTransport, DatagramOfBufferSizeIsWholeALongerOneIsRejected) {
    Exchange exchange;
    quarlin::snmp::UdpTransport& transport = exchange.transport;
    // The next two checks rely on a buffer of exactly 4096 octets.
    ASSERT_EQ(transport.getBufferSize(), 4096);
    const Octets full = pattern(4096, 0x01);
    exchange.answer(full);
    delete transport.receive();
    EXPECT_EQ(transport.getReceivedLength(), 4096);
    EXPECT_EQ(bufferOf(transport), full);
    EXPECT_EQ(transport.getLastError(), 0);

    // Its first 4096 octets decode on their own: a cut copy would be taken.
    Octets tooLong = responseWithRequestId(123);
    // The first 4096 octets hold the whole response and then 0xEE padding, so a truncated read
    // would still decode; only a rejection by length makes receive return null.
    tooLong.resize(5000, 0xEE);
    exchange.answer(tooLong);
    EXPECT_EQ(transport.receive(), nullptr);
    EXPECT_EQ(transport.getLastError(), quarlin::platform::kMessageTooLong);
    EXPECT_EQ(transport.getReceivedLength(), 0);
    EXPECT_EQ(bufferOf(transport), full) << "the buffer must keep the previous datagram";
}

TEST(UdpTransport, SecondReceiveTimingOutKeepsTheFirstDatagram) {
    Exchange exchange;
    quarlin::snmp::UdpTransport& transport = exchange.transport;
    // A time-out of 1 second, which the check below accepts as a wait of 0.9 to 3 seconds.
    transport.setTimeout(1);
    const Octets response = responseWithRequestId(123);
    exchange.answer(response);
    const std::unique_ptr<quarlin::snmp::SnmpMessage> first(transport.receive());
    ASSERT_NE(first, nullptr);

    const double start = secondsNow();
    EXPECT_EQ(transport.receive(), nullptr);
    const double waited = secondsNow() - start;
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 3.0);
    EXPECT_EQ(transport.getReceivedLength(), 0);
    EXPECT_EQ(transport.getLastError(), 0) << "a time-out is no socket error";
    // The timed-out second receive leaves the first response's octets at the start of the buffer.
    EXPECT_TRUE(std::equal(response.begin(), response.end(), transport.getBuffer()));
}

TEST(UdpTransport, TimeoutZeroWaitsWithoutLimit) {
    Exchange exchange;
    exchange.transport.setTimeout(0);
    // Longer than a zero-length wait, bounded by the sender.
    std::thread lateAgent([&exchange] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        exchange.answer(responseWithRequestId(123));
    });
    const double start = secondsNow();
    const std::unique_ptr<quarlin::snmp::SnmpMessage> reply(exchange.transport.receive());
    const double waited = secondsNow() - start;
    // Joined before the checks, so the thread, which uses exchange, ends before exchange does.
    lateAgent.join();
    EXPECT_NE(reply, nullptr);
    EXPECT_GE(waited, 1.4);
}

// Descriptors numbered FD_SETSIZE and above do not fit an fd_set; the wait
// must work for them all the same.
TEST(UdpTransport, WaitsOnADescriptorAboveTheSelectLimit) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // 64 above FD_SETSIZE leaves room for the fillers up to FD_SETSIZE + 8 and for the exchange's
    // sockets above them.
    const rlim_t needed = FD_SETSIZE + 64;
    if (limit.rlim_cur < needed) {
        limit.rlim_cur = needed;
        limit.rlim_max = std::max(limit.rlim_max, needed);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0) << "cannot raise the descriptor limit";
    }
    // New descriptors take the lowest free number: fill all up to the limit.
    std::vector<int> fillers;
    // Opens descriptors until the newest reaches FD_SETSIZE + 8, so the agent and transport
    // sockets created next get numbers above the limit.
    while (fillers.empty() || fillers.back() < FD_SETSIZE + 8) {
        const int fd = open("/dev/null", O_RDONLY);
        ASSERT_GE(fd, 0);
        fillers.push_back(fd);
    }
    {
        // The block closes the exchange's sockets before the fillers are closed.
        Exchange exchange;
        exchange.transport.setTimeout(2);
        exchange.answer(responseWithRequestId(123));
        const std::unique_ptr<quarlin::snmp::SnmpMessage> reply(exchange.transport.receive());
        EXPECT_NE(reply, nullptr);
    }
    for (int fd : fillers) close(fd);
}

}  // namespace

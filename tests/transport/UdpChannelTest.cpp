/*
 * Tests UdpChannel against loopback peers. It must send and receive in both address families and
 * name each sender, and it must report a refusal as Unreachable from the refused endpoint. It must
 * drop a datagram too long for the buffer without writing past the offered capacity, and enlarge
 * its receive buffer. A last test checks NameResolver, which answers lookups later under the
 * caller's ticket. receiveWithin polls the non-blocking receive between waits, so each exchange is
 * bounded by about a second.
 */
#include <quarlin/snmp/polling/UdpChannel.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <quarlin/snmp/polling/NameResolver.h>
#include "tests/support/UdpPeer.h"

namespace {

using quarlin::snmp::DatagramChannel;
using quarlin::snmp::Endpoint;
using quarlin::snmp::parseAddress;
using quarlin::snmp::UdpChannel;
using quarlin::test::UdpPeer;
using Octets = std::vector<std::uint8_t>;
using Kind = DatagramChannel::Received::Kind;

// The next thing the channel gives within a second.
DatagramChannel::Received receiveWithin(UdpChannel& channel, Octets& buffer) {
    // Ten rounds of receive, each followed by a 100 ms wait, give about one second; the loop ends
    // at the first result whose kind is not Nothing, Unreachable included.
    for (int i = 0; i < 10; ++i) {
        const DatagramChannel::Received received = channel.receive(buffer.data(), buffer.size());
        if (received.kind != Kind::Nothing) {
            return received;
        }
        channel.wait(std::chrono::milliseconds(100));
    }
    // A default Received, whose kind is Nothing, tells the caller that nothing came.
    return {};
}

// A port on which nothing listens.
std::uint16_t closedPort() { return UdpPeer().port(); }

// An IPv6 UDP socket on [::1]: a free port, bound while it lives.
class Ipv6Peer {
public:
    // The zeroed address leaves port 0, so bind takes a free port, which getsockname reads back; a
    // failure at any step throws, so the IPv6 cases fail rather than pass without IPv6.
    Ipv6Peer() : handle_(socket(AF_INET6, SOCK_DGRAM, 0)) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        socklen_t length = sizeof address;
        if (handle_ < 0 || bind(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no IPv6 loopback socket");
        }
        port_ = ntohs(address.sin6_port);
    }
    ~Ipv6Peer() { close(handle_); }
    Ipv6Peer(const Ipv6Peer&) = delete;
    Ipv6Peer& operator=(const Ipv6Peer&) = delete;

    std::uint16_t port() const { return port_; }
    // Answers the next datagram with the same octets.
    void echo() {
        std::uint8_t octets[2048];
        sockaddr_in6 from{};
        socklen_t length = sizeof from;
        const ssize_t received =
            recvfrom(handle_, octets, sizeof octets, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // The reply goes to the address recvfrom filled in, which is the channel's IPv6 socket.
        if (received < 0 || sendto(handle_, octets, static_cast<std::size_t>(received), 0,
                                   reinterpret_cast<sockaddr*>(&from), length) != received) {
            throw std::runtime_error("IPv6 echo failed");
        }
    }

private:
    int handle_;
    std::uint16_t port_ = 0;
};

TEST(UdpChannel, SendsAndReceivesOverEitherFamilyAndNamesTheSender) {
    UdpChannel channel;
    ASSERT_TRUE(channel.ready(Endpoint::Family::Ipv4));
    ASSERT_TRUE(channel.ready(Endpoint::Family::Ipv6));
    Octets buffer(2048);

    UdpPeer peer;
    const Octets request{0x30, 0x03, 0x02, 0x01, 0x07};
    ASSERT_EQ(channel.send(*parseAddress("127.0.0.1", peer.port()), request.data(), request.size()),
              DatagramChannel::SendResult::Sent);
    const auto arrived = peer.receive(1000);
    ASSERT_TRUE(arrived.has_value());
    EXPECT_EQ(arrived->octets, request);
    // The peer answers the port the request came from, the channel's own socket; received.from
    // must then name the peer's bound port.
    peer.sendTo(arrived->sourcePort, {1, 2, 3});
    DatagramChannel::Received received = receiveWithin(channel, buffer);
    ASSERT_EQ(received.kind, Kind::Datagram);
    EXPECT_EQ(received.from, *parseAddress("127.0.0.1", peer.port()));
    EXPECT_EQ(Octets(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received.length)), (Octets{1, 2, 3}));

    Ipv6Peer peer6;
    ASSERT_EQ(channel.send(*parseAddress("::1", peer6.port()), request.data(), request.size()),
              DatagramChannel::SendResult::Sent);
    // echo blocks until the request arrives and sends the same octets back, so the received length
    // must equal the request's.
    peer6.echo();
    received = receiveWithin(channel, buffer);
    ASSERT_EQ(received.kind, Kind::Datagram);
    EXPECT_EQ(received.from, *parseAddress("::1", peer6.port()));
    EXPECT_EQ(received.length, request.size());
}

TEST(UdpChannel, ARefusalNamesTheEndpointThatRefusedAndLeavesTheSocketUsable) {
    UdpChannel channel;
    Octets buffer(2048);
    const Octets request{0x30, 0x00};
    for (const char* address : {"127.0.0.1", "::1"}) {
        // closedPort binds a free port and releases it at once, so a datagram sent there draws a
        // port-unreachable refusal that the channel must report against that endpoint.
        const Endpoint nobody = *parseAddress(address, closedPort());
        ASSERT_EQ(channel.send(nobody, request.data(), request.size()), DatagramChannel::SendResult::Sent);
        const DatagramChannel::Received received = receiveWithin(channel, buffer);
        EXPECT_EQ(received.kind, Kind::Unreachable) << address;
        EXPECT_EQ(received.from, nobody) << address;
    }

    // After both refusals the same channel must still send, so a refusal must leave no error stuck
    // on the socket.
    UdpPeer peer;
    EXPECT_EQ(channel.send(*parseAddress("127.0.0.1", peer.port()), request.data(), request.size()),
              DatagramChannel::SendResult::Sent);
    EXPECT_TRUE(peer.receive(1000).has_value());
}

TEST(UdpChannel, ADatagramTooLongForTheBufferIsDroppedWhole) {
    UdpChannel channel;
    UdpPeer peer;
    const Octets hello{9};
    channel.send(*parseAddress("127.0.0.1", peer.port()), hello.data(), hello.size());
    const auto arrived = peer.receive(1000);
    ASSERT_TRUE(arrived.has_value());
    // The 100-octet datagram goes first and exceeds the 50-octet capacity; the 10-octet one behind
    // it must be the first thing received.
    peer.sendTo(arrived->sourcePort, Octets(100, 0xAB));
    peer.sendTo(arrived->sourcePort, Octets(10, 0xCD));

    // 50 octets offered, 10 more as a guard.
    Octets buffer(60, 0);
    DatagramChannel::Received received;
    // received starts with kind Nothing, so the loop runs until a datagram arrives or ten rounds
    // pass.
    for (int i = 0; i < 10 && received.kind == Kind::Nothing; ++i) {
        channel.wait(std::chrono::milliseconds(100));
        received = channel.receive(buffer.data(), 50);
    }
    ASSERT_EQ(received.kind, Kind::Datagram);
    EXPECT_EQ(received.length, 10u);
    EXPECT_EQ(Octets(buffer.begin(), buffer.begin() + 10), Octets(10, 0xCD));
    // Octets 50 to 59 lie past the capacity passed to receive and must still be zero.
    EXPECT_EQ(Octets(buffer.begin() + 50, buffer.end()), Octets(10, 0)) << "nothing written past the capacity";
}

TEST(UdpChannel, TheReceiveBufferIsEnlargedAndReadBack) {
    const UdpChannel small(std::size_t{64} * 1024);
    const UdpChannel large;
    // The kernel may grant more than the 64 KiB asked for, hence at least rather than equal.
    EXPECT_GE(small.receiveBufferSize(Endpoint::Family::Ipv4), 64u * 1024);
    EXPECT_GT(large.receiveBufferSize(Endpoint::Family::Ipv4), small.receiveBufferSize(Endpoint::Family::Ipv4));
}

TEST(NameResolver, GivesTheAddressOfANameOrNothingAndTheTicketBack) {
    quarlin::snmp::NameResolver resolver(2);
    // Tickets 7 and 8 tell the answers apart, since the loop below accepts them in either order.
    resolver.lookUp(7, "localhost", 1161);
    // Names under .invalid are reserved never to resolve, so this answer must carry no endpoint.
    resolver.lookUp(8, "no-such-device.invalid", 161);

    std::vector<quarlin::snmp::NameResolver::Answer> answers;
    // Up to 100 rounds of 50 ms, about five seconds, collecting answers until both are in.
    for (int i = 0; i < 100 && answers.size() < 2; ++i) {
        for (auto& answer : resolver.takeAnswers()) answers.push_back(answer);
        usleep(50 * 1000);
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(resolver.outstanding(), 0u);
    for (const auto& answer : answers) {
        if (answer.ticket == 7) {
            ASSERT_TRUE(answer.endpoint.has_value());
            EXPECT_EQ(*answer.endpoint, *parseAddress("127.0.0.1", 1161));
        } else {
            EXPECT_EQ(answer.ticket, 8u);
            EXPECT_FALSE(answer.endpoint.has_value());
        }
    }
}

}  // namespace

/*
 * Checks parseAddress on numeric address literals: which texts it accepts, the family and port it
 * gives, and the shortest text that addressText writes back. It also checks that Endpoint equality
 * needs the same family, address and port. Host names, bracketed forms, stray spaces and malformed
 * literals all give an empty optional, as does a null pointer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <quarlin/snmp/polling/Endpoint.h>

using quarlin::snmp::Endpoint;
using quarlin::snmp::parseAddress;

namespace {

TEST(Endpoint, AddressLiteralsReadAndWrittenInTheirShortestForm) {
    // The longest run of zero groups becomes "::" and, between runs of equal length, the first is
    // chosen; hex is written in lower case. An embedded IPv4 tail is written back as two hex
    // groups.
    const struct {
        const char* text;
        Endpoint::Family family;
        const char* written;
    } cases[] = {
        {"192.0.2.1", Endpoint::Family::Ipv4, "192.0.2.1"},
        {"0.0.0.0", Endpoint::Family::Ipv4, "0.0.0.0"},
        {"255.255.255.255", Endpoint::Family::Ipv4, "255.255.255.255"},
        {"::1", Endpoint::Family::Ipv6, "::1"},
        {"::", Endpoint::Family::Ipv6, "::"},
        {"2001:DB8:0:0:0:0:0:1", Endpoint::Family::Ipv6, "2001:db8::1"},
        {"2001:db8:0:1:0:0:0:1", Endpoint::Family::Ipv6, "2001:db8:0:1::1"},
        {"2001:db8:0:0:1:0:0:1", Endpoint::Family::Ipv6, "2001:db8::1:0:0:1"},
        {"fe80::", Endpoint::Family::Ipv6, "fe80::"},
        {"1:2:3:4:5:6:7:8", Endpoint::Family::Ipv6, "1:2:3:4:5:6:7:8"},
        {"::ffff:192.0.2.1", Endpoint::Family::Ipv6, "::ffff:c000:201"},
    };
    for (const auto& c : cases) {
        const std::optional<Endpoint> endpoint = parseAddress(c.text, 161);
        ASSERT_TRUE(endpoint.has_value()) << c.text;
        EXPECT_EQ(endpoint->family, c.family) << c.text;
        EXPECT_EQ(endpoint->port, 161) << c.text;
        EXPECT_EQ(endpoint->addressText(), c.written) << c.text;
    }
}

TEST(Endpoint, AnythingButAnAddressLiteralGivesNothing) {
    // Rejected: too few or too many parts, an IPv4 part above 255, negative or over three digits,
    // and any leading or trailing space. Also rejected: brackets, a lone leading or trailing
    // colon, two "::", nine groups, "::" alongside eight groups, a group of five digits, non-hex
    // digits, and an IPv4 tail that is short or not at the end.
    const char* const texts[] = {
        "",
        "router1",
        "192.0.2",
        "192.0.2.1.5",
        "192.0.2.256",
        "192.0.2.-1",
        " 192.0.2.1",
        "192.0.2.1 ",
        "1.2.3.0004",
        "[::1]",
        ":1",
        "1:",
        "1::2::3",
        "1:2:3:4:5:6:7:8:9",
        "12345::",
        "::g",
        "1:2:3:4:5:6:7::8",
        "::1.2.3",
        "1.2.3.4::",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(parseAddress(text, 161).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(parseAddress(nullptr, 161).has_value());
}

TEST(Endpoint, EqualOnlyWithTheSameFamilyAddressAndPort) {
    const Endpoint a = *parseAddress("192.0.2.1", 161);
    EXPECT_EQ(a, *parseAddress("192.0.2.1", 161));
    EXPECT_NE(a, *parseAddress("192.0.2.1", 1161));
    EXPECT_NE(a, *parseAddress("192.0.2.2", 161));
    // Both addresses are all zeros, but the families differ, so they are not equal.
    EXPECT_NE(*parseAddress("::", 161), *parseAddress("0.0.0.0", 161));
}

}  // namespace

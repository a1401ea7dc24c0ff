#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quarlin::snmp {

// A UDP endpoint: an IPv4 or IPv6 address and a port, held as plain octets
// so that it copies, compares and hashes without the platform's socket types.
struct Endpoint {
    enum class Family : std::uint8_t { Ipv4, Ipv6 };

    Family family = Family::Ipv4;
    // The address in network order; an IPv4 address fills the first 4.
    std::array<std::uint8_t, 16> octets{};
    // Host order.
    std::uint16_t port = 0;

    // The address alone as text: "192.0.2.1", or "2001:db8::1" (the shortest
    // form, lower case, the longest run of zero groups as "::").
    std::string addressText() const;
};

bool operator==(const Endpoint& a, const Endpoint& b) noexcept;
inline bool operator!=(const Endpoint& a, const Endpoint& b) noexcept { return !(a == b); }

// An address literal: a dotted IPv4 address of exactly four decimal parts
// (0 to 255 each), or an IPv6 address in any textual form ("::" shortening,
// a dotted IPv4 tail). Nothing else, no names and no brackets: those give
// nothing.
std::optional<Endpoint> parseAddress(const char* text, std::uint16_t port);

struct EndpointHash {
    std::size_t operator()(const Endpoint& endpoint) const noexcept;
};

}  // namespace quarlin::snmp

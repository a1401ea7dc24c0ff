/*
 * Parses IPv4 and IPv6 literals into an Endpoint's octets, writes them back as text, and compares
 * and hashes endpoints so they can be used as keys. parseAddress chooses IPv6 when the text holds
 * any colon, else IPv4, and stores the port as given. addressText goes the other way: IPv4 through
 * dottedOctets, IPv6 as lowercase groups with the longest zero run compressed. operator== and
 * EndpointHash both read the family, the port and every octet, so equal endpoints hash equally.
 */
#include <quarlin/snmp/polling/Endpoint.h>

#include <cstring>

#include "snmp/values/DottedText.h"

namespace quarlin::snmp {

namespace {

constexpr std::size_t kIpv4Octets = 4;
constexpr std::size_t kIpv6Groups = 8;

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is not a hexadecimal digit; the parsers test for it to end a
    // group.
    return -1;
}

// Four decimal parts of 0 to 255, without signs or spaces, exactly up to end.
bool parseIpv4(const char* text, const char* end, std::uint8_t* octets) noexcept {
    std::size_t part = 0;
    const char* c = text;
    while (part < kIpv4Octets) {
        unsigned value = 0;
        std::size_t digits = 0;
        // Up to four digits are read, so a four-digit part is rejected by the check below. Leading
        // zeros are accepted: "010" is 10.
        for (; c != end && *c >= '0' && *c <= '9' && digits < 4; ++c, ++digits) {
            value = value * 10 + static_cast<unsigned>(*c - '0');
        }
        if (digits == 0 || digits > 3 || value > 255) {
            return false;
        }
        octets[part++] = static_cast<std::uint8_t>(value);
        // A dot must follow each of the first three parts but not the fourth.
        if (part < kIpv4Octets) {
            if (c == end || *c != '.') {
                return false;
            }
            ++c;
        }
    }
    return c == end;
}

// Groups of up to four hexadecimal digits; "::" once for a run of zero
// groups; a dotted IPv4 address for the last two.
bool parseIpv6(const char* text, const char* end, std::uint8_t* octets) noexcept {
    std::uint16_t groups[kIpv6Groups] = {};
    std::size_t count = 0;
    // A value past kIpv6Groups means no "::" has been seen; otherwise gapAt is the index of the
    // group where the zero run is inserted.
    std::size_t gapAt = kIpv6Groups + 1;
    const char* c = text;
    // A leading "::" opens a gap at index 0, while a single leading colon is rejected.
    if (end - c >= 2 && c[0] == ':' && c[1] == ':') {
        gapAt = 0;
        c += 2;
    } else if (c != end && *c == ':') {
        return false;
    }
    while (c != end) {
        const char* groupStart = c;
        unsigned value = 0;
        std::size_t digits = 0;
        // Up to five digits are read, so a five-digit group is rejected below rather than split
        // into two groups.
        for (; c != end && hexDigit(*c) >= 0 && digits < 5; ++c, ++digits) {
            value = value * 16 + static_cast<unsigned>(hexDigit(*c));
        }
        if (c != end && *c == '.') {
            // The IPv4 tail takes the last two groups.
            std::uint8_t tail[kIpv4Octets];
            if (count + 2 > kIpv6Groups || !parseIpv4(groupStart, end, tail)) {
                return false;
            }
            groups[count++] = static_cast<std::uint16_t>(tail[0] << 8 | tail[1]);
            groups[count++] = static_cast<std::uint16_t>(tail[2] << 8 | tail[3]);
            c = end;
            break;
        }
        if (digits == 0 || digits > 4 || count == kIpv6Groups) {
            return false;
        }
        groups[count++] = static_cast<std::uint16_t>(value);
        if (c == end) {
            break;
        }
        if (*c != ':') {
            return false;
        }
        ++c;
        // A second colon marks the gap. A second gap is rejected, and so is a single colon at the
        // end of the text.
        if (c != end && *c == ':') {
            if (gapAt <= kIpv6Groups) {
                return false;
            }
            gapAt = count;
            ++c;
        } else if (c == end) {
            return false;
        }
    }
    const bool hasGap = gapAt <= kIpv6Groups;
    // With a gap, at least one group must be zero-filled, so fewer than eight groups are allowed;
    // without a gap, exactly eight are required.
    if ((hasGap && count >= kIpv6Groups) || (!hasGap && count != kIpv6Groups)) {
        return false;
    }
    std::uint16_t full[kIpv6Groups] = {};
    const std::size_t zeros = kIpv6Groups - count;
    // For "1::2" the groups are {1, 2}, gapAt is 1 and zeros is 6. At i = 1, out jumps to 7,
    // giving 1,0,0,0,0,0,0,2. For a trailing "::", i never reaches gapAt and the zeros stay at the
    // end.
    for (std::size_t i = 0, out = 0; i < count; ++i, ++out) {
        if (hasGap && i == gapAt) {
            out += zeros;
        }
        full[out] = groups[i];
    }
    for (std::size_t i = 0; i < kIpv6Groups; ++i) {
        octets[2 * i] = static_cast<std::uint8_t>(full[i] >> 8);
        octets[2 * i + 1] = static_cast<std::uint8_t>(full[i] & 0xFF);
    }
    return true;
}

void appendHexGroup(std::string& text, unsigned group) {
    static constexpr char kDigits[] = "0123456789abcdef";
    bool started = false;
    // Leading zeros are dropped, but shift == 0 always writes the last digit: 0x00ab gives "ab"
    // and 0 gives "0".
    for (int shift = 12; shift >= 0; shift -= 4) {
        const unsigned digit = (group >> static_cast<unsigned>(shift)) & 0xFu;
        if (digit != 0 || started || shift == 0) {
            text += kDigits[digit];
            started = true;
        }
    }
}

std::string ipv6Text(const std::uint8_t* octets) {
    unsigned groups[kIpv6Groups];
    for (std::size_t i = 0; i < kIpv6Groups; ++i) {
        groups[i] = static_cast<unsigned>(octets[2 * i] << 8 | octets[2 * i + 1]);
    }
    // The longest run of two or more zero groups, the first of equals.
    std::size_t bestStart = kIpv6Groups;
    // Starting at 1 means a single zero group is never compressed, and the strict > keeps the
    // first of two equal runs.
    std::size_t bestLength = 1;
    for (std::size_t i = 0; i < kIpv6Groups;) {
        std::size_t j = i;
        while (j < kIpv6Groups && groups[j] == 0) ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        // Steps one past a nonzero group, or past a whole zero run.
        i = j == i ? i + 1 : j;
    }
    std::string text;
    for (std::size_t i = 0; i < kIpv6Groups; ++i) {
        if (i == bestStart) {
            text += "::";
            // Skips the rest of the run; the loop's ++i then lands on the group after it.
            // 2001:db8:0:0:0:0:0:1 becomes "2001:db8::1".
            i += bestLength - 1;
            continue;
        }
        // A colon goes between groups, but not right after "::", which already ends in one.
        if (!text.empty() && text.back() != ':') {
            text += ':';
        }
        appendHexGroup(text, groups[i]);
    }
    return text;
}

}  // namespace

std::string Endpoint::addressText() const {
    if (family == Family::Ipv4) {
        return dottedOctets(octets.data(), kIpv4Octets);
    }
    return ipv6Text(octets.data());
}

bool operator==(const Endpoint& a, const Endpoint& b) noexcept {
    return a.family == b.family && a.port == b.port && a.octets == b.octets;
}

std::optional<Endpoint> parseAddress(const char* text, std::uint16_t port) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const char* end = text + std::strlen(text);
    Endpoint endpoint;
    endpoint.port = port;
    if (std::strchr(text, ':') != nullptr) {
        endpoint.family = Endpoint::Family::Ipv6;
        if (!parseIpv6(text, end, endpoint.octets.data())) {
            return std::nullopt;
        }
        return endpoint;
    }
    if (!parseIpv4(text, end, endpoint.octets.data())) {
        return std::nullopt;
    }
    return endpoint;
}

std::size_t EndpointHash::operator()(const Endpoint& endpoint) const noexcept {
    // FNV-1a over the family, the port and the address.
    std::size_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t octet) {
        hash ^= octet;
        hash *= 1099511628211ull;
    };
    // The port is mixed high octet first. All octets are mixed whatever the family, matching
    // operator==, which compares the whole array.
    mix(static_cast<std::uint8_t>(endpoint.family));
    mix(static_cast<std::uint8_t>(endpoint.port >> 8));
    mix(static_cast<std::uint8_t>(endpoint.port & 0xFF));
    for (const std::uint8_t octet : endpoint.octets) mix(octet);
    return hash;
}

}  // namespace quarlin::snmp

/*
 * Builds BER-encoded SNMP datagrams by hand for tests. tlv wraps content in a tag and a definite
 * length, and concat joins encodings. sysDescrResponse nests these into a complete SNMPv1
 * GetResponse for sysDescr.0 with the given community, request ID and description.
 */
#include "tests/support/Datagrams.h"

namespace testing_support {

namespace {

// Two's complement in the fewest octets.
Octets integerContent(std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    Octets content;
    int length = 4;
    while (length > 1) {
        // top9 holds the top octet plus the sign bit of the octet below it; while these bits are
        // all zeros or all ones, the top octet is redundant and dropped. Example: -200 is
        // FFFFFF38; the top nine bits are all ones at lengths 4 and 3, and 0x1FE at length 2,
        // giving FF 38. Zero shrinks to the single octet 00.
        const auto top9 = (bits >> (8 * (length - 1) - 1)) & 0x1FFu;
        if (top9 != 0 && top9 != 0x1FFu) {
            break;
        }
        --length;
    }
    for (int i = length - 1; i >= 0; --i) {
        content.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return content;
}

}  // namespace

Octets tlv(std::uint8_t tag, const Octets& content) {
    Octets octets{tag};
    const std::size_t length = content.size();
    // Short form below 128 octets; from 128 to 255, one length octet after 0x81, so 200 gives 81
    // C8; above that, two octets after 0x82.
    if (length < 0x80) {
        octets.push_back(static_cast<std::uint8_t>(length));
    } else if (length <= 0xFF) {
        octets.insert(octets.end(), {0x81, static_cast<std::uint8_t>(length)});
    } else {
        octets.insert(octets.end(), {0x82, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    }
    octets.insert(octets.end(), content.begin(), content.end());
    return octets;
}

Octets concat(std::initializer_list<Octets> parts) {
    Octets octets;
    for (const Octets& part : parts) {
        octets.insert(octets.end(), part.begin(), part.end());
    }
    return octets;
}

Octets octetsOf(std::string_view text) { return Octets(text.begin(), text.end()); }

Octets sysDescrResponse(std::string_view community, std::int32_t requestId, std::string_view description) {
    const Octets sysDescr0{0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00};
    const Octets binding = tlv(0x30, concat({tlv(0x06, sysDescr0), tlv(0x04, octetsOf(description))}));
    const Octets pdu = tlv(
        0xA2, concat({tlv(0x02, integerContent(requestId)), tlv(0x02, {0x00}), tlv(0x02, {0x00}), tlv(0x30, binding)}));
    return tlv(0x30, concat({tlv(0x02, {0x00}), tlv(0x04, octetsOf(community)), pdu}));
}

}  // namespace testing_support

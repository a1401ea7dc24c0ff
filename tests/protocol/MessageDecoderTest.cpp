/*
 * Checks MessageDecoder and parseDatagram on hand-built datagrams: how a datagram is read by its
 * fixed layout, which ReadFailure rejects a bad one, trap and inform fields, reading back an
 * encoded message, and every prefix and single-octet change of valid datagrams. decode copies each
 * datagram into an exact-size buffer, and describe writes what the message's queries return as one
 * line. Datagrams are built from hex strings with tlv, concat, message and response, and kResponse
 * is the reference GetResponse that other cases change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <quarlin/snmp/ber/ReadCursor.h>
#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "snmp/protocol/DatagramParser.h"
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/MessageQueries.h"
#include "tests/fixtures/Octets.h"
#include "tests/fixtures/ToolRequest.h"
#include "tests/protocol/ProtocolTesting.h"

using quarlin::snmp::MessageDecoder;
using quarlin::snmp::ReadCursor;
using quarlin::snmp::ReadFailure;
using quarlin::snmp::SnmpMessage;
using quarlin::snmp::VarBind;
using quarlin::test::concat;
using quarlin::test::encodeMessage;
using quarlin::test::hex;
using quarlin::test::Octets;
using quarlin::test::tlv;
using quarlin::test::toHex;

namespace {

const char* const kVersionAndCommunity = "02 01 00 04 06 70 75 62 6C 69 63";  // 0, "public"
const char* const kResponseFields = "02 01 7B 02 01 00 02 01 00";             // 123, 0, 0
// The one binding: sysDescr.0 with the string value "test", as kSysDescrSeen shows.
const char* const kSysDescrBinding = "30 10 06 08 2B 06 01 02 01 01 01 00 04 04 74 65 73 74";
// describe's text for kResponse, and for any change that should still read the same.
const char* const kSysDescrSeen = "v0 public pdu 162 id 123 status 0 index 0 | 1.3.6.1.2.1.1.1.0 String test";

// Decodes from an exact-size copy, so that the sanitizers catch any read past
// the datagram.
std::unique_ptr<SnmpMessage> decode(const Octets& datagram) {
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[datagram.size()]);
    // The copy is skipped for an empty datagram.
    if (!datagram.empty()) {
        std::memcpy(exact.get(), datagram.data(), datagram.size());
    }
    MessageDecoder decoder(exact.get(), static_cast<std::int32_t>(datagram.size()));
    return std::unique_ptr<SnmpMessage>(decoder.release());
}

// What the tool can see of a message, on one line.
std::string describe(const SnmpMessage* message) {
    if (message == nullptr) {
        return "no message";
    }
    std::ostringstream out;
    try {
        // getVersion throws an int when no version was read; that is written as "no version".
        const std::int32_t version = message->getVersion();
        out << "v" << version;
    } catch (int) {
        out << "no version";
    }
    // Wrapping the PDU type in int{} makes it print as a number, not a character.
    out << " " << message->getCommunity() << " pdu " << int{message->getPduType()} << " id " << message->getRequestId()
        << " status " << message->getErrorStatus() << " index " << message->getErrorIndex();
    // Bindings are numbered from 1.
    for (std::int32_t i = 1; i <= message->getVarBindCount(); ++i) {
        out << " | " << message->getVarBindName(i) << " " << message->getVarBindType(i) << " "
            << message->getVarBindValue(i);
    }
    return out.str();
}

// A message SEQUENCE (its length computed) around the given contents.
Octets message(const Octets& contents) { return tlv(0x30, contents); }

// A GetResponse of version 0, community "public" and request-id 123 whose
// PDU (its length computed) ends with the given list octets, taken as they are.
Octets response(const std::string& list) {
    // The PDU tag A2 is type 162, the GetResponse that kSysDescrSeen shows.
    return message(concat({hex(kVersionAndCommunity), tlv(0xA2, concat({hex(kResponseFields), hex(list)}))}));
}

// Takes the datagram by value, so the original stays unchanged.
Octets withOctet(Octets datagram, std::size_t index, std::uint8_t octet) {
    datagram[index] = octet;
    return datagram;
}

const Octets kResponse = response(std::string("30 12 ") + kSysDescrBinding);

TEST(MessageDecoder, TheReferenceResponseIsTheOneOfTheExamples) {
    EXPECT_EQ(toHex(kResponse), toHex(hex("30 2A 02 01 00 04 06 70 75 62 6C 69 63 A2 1D 02 01 7B 02 01 00 02 01 00 "
                                          "30 12 30 10 06 08 2B 06 01 02 01 01 01 00 04 04 74 65 73 74")));
}

TEST(MessageDecoder, ReadsADatagramByTheFixedLayout) {
    struct Case {
        const char* name;
        Octets datagram;
        std::string expected;
    };
    // Per these cases, the first octet is never looked at, and an outer length up to the
    // datagram's length passes, as does one that reads as negative. Long-form lengths with leading
    // zeros read the same. A list that ends after a name drops that binding, while a value that
    // starts inside the list is read whole. Octets after the list are ignored, and an unexpected
    // version or community tag shifts every later field by one.
    const Case cases[] = {
        {"a GetResponse for sysDescr.0", kResponse, kSysDescrSeen},
        {"first octet 00 is not looked at", withOctet(kResponse, 0, 0x00), kSysDescrSeen},
        {"first octet FF is not looked at", withOctet(kResponse, 0, 0xFF), kSysDescrSeen},
        {"outer length 2B, past the contents", withOctet(kResponse, 1, 0x2B), kSysDescrSeen},
        {"outer length 2C, the datagram's length", withOctet(kResponse, 1, 0x2C), kSysDescrSeen},
        {"outer length 7F", withOctet(kResponse, 1, 0x7F), "no message"},
        {"four-octet outer length of 2^31 reads as negative and passes",
         concat({hex("30 84 80 00 00 00"), Octets(kResponse.begin() + 2, kResponse.end())}), kSysDescrSeen},
        {"long-form lengths with leading zeros",
         message(concat({hex(kVersionAndCommunity), hex("A2 82 00 1E"), hex(kResponseFields),
                         hex(std::string("30 81 12 ") + kSysDescrBinding)})),
         kSysDescrSeen},
        {"PDU type A5: no PDU, and its fields are read as the list", withOctet(kResponse, 13, 0xA5),
         "v0 public pdu 255 id 0 status 0 index 0"},
        {"a NULL value becomes an empty Opaque", response("30 0E 30 0C 06 08 2B 06 01 02 01 01 01 00 05 00"),
         "v0 public pdu 162 id 123 status 0 index 0 | 1.3.6.1.2.1.1.1.0 Opaque "},
        {"empty list", response("30 00"), "v0 public pdu 162 id 123 status 0 index 0"},
        {"three bindings in wire order; tag 70 is a Counter64, tag 69 an Opaque",
         response("30 2B 30 0B 06 06 2B 06 01 04 01 01 02 01 05 30 0F 06 06 2B 06 01 04 01 02 "
                  "46 05 01 00 00 00 00 30 0B 06 06 2B 06 01 04 01 03 45 01 41"),
         "v0 public pdu 162 id 123 status 0 index 0 | 1.3.6.1.4.1.1 Integer 5 | 1.3.6.1.4.1.2 Counter64 4294967296"
         " | 1.3.6.1.4.1.3 Opaque A"},
        {"a name with tag 2 is an Integer", response("30 08 30 06 02 01 07 02 01 08"),
         "v0 public pdu 162 id 123 status 0 index 0 | 7 Integer 8"},
        {"the list ends after a name: the binding is dropped", response(std::string("30 0C ") + kSysDescrBinding),
         "v0 public pdu 162 id 123 status 0 index 0"},
        {"a value that starts inside the list is read whole", response(std::string("30 0D ") + kSysDescrBinding),
         kSysDescrSeen},
        {"octets after the list are ignored", response("30 00 FF FF"), "v0 public pdu 162 id 123 status 0 index 0"},
        {"version tag 42: no version, and the next octet is the community's tag",
         message(hex(std::string("42 04 06 70 75 62 6C 69 63 A2 0B ") + kResponseFields + " 30 00")),
         "no version public pdu 162 id 123 status 0 index 0"},
        {"community tag 05: the default community, and the next octet is the PDU type",
         message(hex(std::string("02 01 00 05 A2 0B ") + kResponseFields + " 30 00")),
         "v0 mirsta pdu 162 id 123 status 0 index 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(decode(c.datagram).get()), c.expected) << c.name;
    }
}

// What rejected a datagram: the reason the reading cursor gives, or "a
// message" when there was none.
std::string rejection(const Octets& datagram) {
    // The same exact-size copy as in decode, but read with a ReadCursor so the failure reason can
    // be seen.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[datagram.size()]);
    if (!datagram.empty()) {
        std::memcpy(exact.get(), datagram.data(), datagram.size());
    }
    ReadCursor cursor(exact.get(), datagram.size());
    const std::unique_ptr<SnmpMessage> message = quarlin::snmp::parseDatagram(cursor);
    // A null message must come exactly with a failed cursor: a half-read message never counts as a
    // success.
    EXPECT_EQ(message == nullptr, cursor.failed()) << "a message exactly when the cursor did not fail";
    switch (cursor.failure()) {
        case ReadFailure::None:
            return "a message";
        case ReadFailure::PastEnd:
            return "past the end";
        case ReadFailure::IndefiniteLength:
            return "indefinite length";
        case ReadFailure::ValueTooLong:
            return "value too long";
        case ReadFailure::MessageLongerThanDatagram:
            return "message longer than datagram";
        case ReadFailure::ListLongerThanDatagram:
            return "list longer than datagram";
    }
    // Reached only for a value outside the named failures.
    return "unknown";
}

// A reply whose only fault is a value of 65536 octets, one more than a value
// can hold. Everything around it is well formed, so only that rule rejects
// it: with the value's length cut to 16 bits, its zero octets would read as
// thousands of empty bindings.
Octets withAValueOf65536Octets() {
    // The value holds 65536 zero octets, which is one more than a value can hold.
    const Octets binding = tlv(0x30, concat({hex("06 08 2B 06 01 02 01 01 01 00"), tlv(0x04, Octets(65536, 0x00))}));
    return message(concat({hex(kVersionAndCommunity), tlv(0xA2, concat({hex(kResponseFields), tlv(0x30, binding)}))}));
}

// A reply that would need a read past its end gives no message at all, never
// a half-read one that looks like a success; each is rejected by its own rule.
TEST(MessageDecoder, GivesNoMessageForADatagramThatWouldBeReadPastItsEnd) {
    struct Case {
        const char* name;
        Octets datagram;
        const char* rejectedBy;
    };
    // Each bad datagram is rejected by the rule named, and decode gives nothing for it as well.
    const Case cases[] = {
        {"empty", {}, "past the end"},
        {"one octet", hex("30"), "past the end"},
        {"outer length cut short", hex("30 82 00"), "past the end"},
        {"outer length 2D, more than the datagram", withOctet(kResponse, 1, 0x2D), "message longer than datagram"},
        {"indefinite outer length", hex("30 80 02 01 00 04 00 A2 0B 02 01 7B 02 01 00 02 01 00 30 00"),
         "indefinite length"},
        {"the last value octet missing", Octets(kResponse.begin(), kResponse.end() - 1), "list longer than datagram"},
        {"a value longer than what remains", response("30 12 30 10 06 08 2B 06 01 02 01 01 01 00 04 7F 74 65 73 74"),
         "past the end"},
        {"a value of 65536 octets", withAValueOf65536Octets(), "value too long"},
        {"an indefinite value length", response("30 12 30 10 06 08 2B 06 01 02 01 01 01 00 04 80 74 65 73 74"),
         "indefinite length"},
        {"an indefinite binding length", response("30 12 30 80 06 08 2B 06 01 02 01 01 01 00 04 04 74 65 73 74"),
         "indefinite length"},
        {"a list longer than what remains", response(std::string("30 7F ") + kSysDescrBinding),
         "list longer than datagram"},
        {"a PDU field longer than what remains",
         message(hex(std::string(kVersionAndCommunity) + " A2 0B 02 7F 7B 02 01 00 02 01 00 30 00")), "past the end"},
        {"ends after the PDU fields", message(hex(std::string(kVersionAndCommunity) + " A2 0B " + kResponseFields)),
         "past the end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rejection(c.datagram), c.rejectedBy) << c.name;
        EXPECT_EQ(decode(c.datagram), nullptr) << c.name;
    }
    // A null buffer gives no message, whatever length is given.
    MessageDecoder nothing(nullptr, 5);
    EXPECT_EQ(nothing.release(), nullptr);
}

TEST(MessageDecoder, ReadsTheFieldsOfATrapAndOfAnInform) {
    // The PDU tag A4 (164) is a trap, so its enterprise, agent address, trap numbers and timestamp
    // are read, and its request id stays 0.
    const std::unique_ptr<SnmpMessage> trap = decode(message(concat(
        {hex(kVersionAndCommunity), tlv(0xA4, hex("06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64 "
                                                  "30 0D 30 0B 06 06 2B 06 01 04 01 01 02 01 05"))})));
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->getPduType(), 164);
    EXPECT_STREQ(trap->getEnterprise(), "1.3.6.1.4.1");
    EXPECT_STREQ(trap->getAgentAddress(), "10.0.0.1");
    EXPECT_EQ(trap->getGenericTrap(), 6);
    EXPECT_EQ(trap->getSpecificTrap(), 1);
    EXPECT_EQ(trap->getTimestamp(), 100);
    EXPECT_EQ(trap->getRequestId(), 0);
    EXPECT_STREQ(trap->getVarBindValue(1), "5");

    const std::unique_ptr<SnmpMessage> inform =
        decode(message(concat({hex(kVersionAndCommunity), tlv(0xA6, hex("02 01 09 02 01 00 02 01 00 30 00"))})));
    ASSERT_NE(inform, nullptr);
    EXPECT_EQ(inform->getPduType(), 166);
    EXPECT_EQ(inform->getRequestId(), 9);
    EXPECT_STREQ(inform->getAgentAddress(), "255.255.255.255");
}

TEST(MessageDecoder, ReadsBackWhatAMessageWrites) {
    // The tool's request reads back with its binding's value as an empty Opaque.
    EXPECT_EQ(describe(decode(encodeMessage(*quarlin::test::buildToolRequest("public"))).get()),
              "v0 public pdu 160 id 123 status 0 index 0 | 1.3.6.1.2.1.1.1.0 Opaque ");

    // With version 1 and no community set, the default community is read back. setTrapInfo puts a
    // TimeTick binding and an OID binding ahead of the one added.
    SnmpMessage notification(167, 1);
    notification.setRequestId(-5);
    notification.addVarBind(
        new VarBind(new quarlin::snmp::OidValue("1.3.6.1.9"), new quarlin::snmp::OctetStringValue("up")));
    notification.setTrapInfo(500, nullptr, 2, 0);
    EXPECT_EQ(describe(decode(encodeMessage(notification)).get()),
              "v1 mirsta pdu 167 id -5 status 0 index 0 | 1.3.6.1.2.1.1.3.0 TimeTick 500"
              " | 1.3.6.1.6.3.1.1.4.1.0 OID 1.3.6.1.6.3.1.1.5.3 | 1.3.6.1.9 String up");
}

// Datagrams of every shape the decoder knows: a response, a trap, several
// bindings of mixed types, and the 81-octet reply to the tool.
std::vector<Octets> validDatagrams() {
    // Each must decode, so the prefix and change tests below start from messages the decoder
    // accepts.
    return {
        kResponse,
        message(concat({hex(kVersionAndCommunity),
                        tlv(0xA4, hex("06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64 "
                                      "30 0D 30 0B 06 06 2B 06 01 04 01 01 43 01 05"))})),
        response("30 2B 30 0B 06 06 2B 06 01 04 01 01 41 01 05 30 0F 06 06 2B 06 01 04 01 02 "
                 "46 05 01 00 00 00 00 30 0B 06 06 2B 06 01 04 01 03 40 01 41"),
        quarlin::test::sysDescrResponse(std::string(41, 'd')),
    };
}

TEST(MessageDecoder, EveryPrefixOfAValidDatagramGivesNoMessage) {
    for (const Octets& datagram : validDatagrams()) {
        ASSERT_NE(decode(datagram), nullptr) << toHex(datagram);
        // Every strict prefix, including the empty one, must give no message.
        for (std::size_t size = 0; size < datagram.size(); ++size) {
            Octets prefix(datagram.begin(), datagram.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_EQ(decode(prefix), nullptr) << toHex(prefix);
            // The same prefix with an outer length that passes the first check
            // reaches every later read.
            if (size >= 2 && datagram[1] < 0x80) {
                prefix[1] = 0;
                EXPECT_EQ(decode(prefix), nullptr) << toHex(prefix);
            }
        }
    }
}

// Every message that a changed datagram still gives answers every query and
// encodes into exactly its computed size; queryEverything reports any that
// does not, with or without the sanitizers.
TEST(MessageDecoder, EverySingleOctetChangeGivesNoMessageOrOneThatIsSafeToUse) {
    for (const Octets& datagram : validDatagrams()) {
        int decoded = 0;
        for (std::size_t index = 0; index < datagram.size(); ++index) {
            // Every index is set to each of the 256 octet values in turn.
            for (int octet = 0; octet <= 0xFF; ++octet) {
                const Octets changed = withOctet(datagram, index, static_cast<std::uint8_t>(octet));
                const std::unique_ptr<SnmpMessage> message = decode(changed);
                if (message == nullptr) continue;
                ++decoded;
                // queryEverything calls every query and the encoder on the decoded message and
                // returns its problems as text; an empty string means none.
                const std::string problems = quarlin::test::queryEverything(*message).problems;
                ASSERT_EQ(problems, "") << toHex(changed);
            }
        }
        EXPECT_GT(decoded, 0) << "some changes still decode: " << toHex(datagram);
    }
}

}  // namespace

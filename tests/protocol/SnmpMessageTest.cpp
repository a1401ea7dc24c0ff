/*
 * Checks SnmpMessage, which holds a version value, a community value and a PDU and encodes them as
 * one sequence. The cases cover how constructors and setters fill those three parts, how encode
 * and encodedSize agree, and how bindings are read by position and extended by setTrapInfo. A part
 * handed over by pointer is kept as that very object and deleted once when replaced or when the
 * message is destroyed. Parts made through decodeVersion, setCommunity or makePduOfType live
 * inside the message. setTrapInfo reads only the type recorded by the constructor, not the type of
 * the PDU held.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/TrapV2Pdu.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "tests/fixtures/Octets.h"
#include "tests/fixtures/ToolRequest.h"
#include "tests/protocol/ProtocolTesting.h"

using quarlin::snmp::IntegerValue;
using quarlin::snmp::OctetStringValue;
using quarlin::snmp::OidValue;
using quarlin::snmp::SnmpMessage;
using quarlin::snmp::VarBind;
using quarlin::test::encodeMessage;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

constexpr char kSysDescr0[] = "1.3.6.1.2.1.1.1.0";

TEST(SnmpMessage, EncodesTheToolsRequestByteForByte) {
    struct Case {
        std::size_t communityLength;
        const char* header;
    };
    // The sequence content is the version 02 01 00 (3 octets), the community header 04 n and its n
    // octets, and the 27-octet GetRequest PDU, so its length is 32 + n. That gives 20 for n = 0,
    // 26 for 6 and 7E for 94, and at n = 95 the length 127 is written in the two-octet form 81 7F.
    const Case cases[] = {
        {0, "30 20 02 01 00 04 00"},
        {6, "30 26 02 01 00 04 06"},
        {94, "30 7E 02 01 00 04 5E"},
        {95, "30 81 7F 02 01 00 04 5F"},
    };
    const std::vector<std::uint8_t> pdu =
        hex("A0 19 02 01 7B 02 01 00 02 01 00 30 0E 30 0C 06 08 2B 06 01 02 01 01 01 00 05 00");
    for (const Case& c : cases) {
        std::string community;
        // Builds the community from repeating letters, so any length can be made without a table.
        for (std::size_t i = 0; i < c.communityLength; ++i) {
            community += static_cast<char>('a' + i % 26);
        }
        std::vector<std::uint8_t> expected = hex(c.header);
        expected.insert(expected.end(), community.begin(), community.end());
        expected.insert(expected.end(), pdu.begin(), pdu.end());

        const std::vector<std::uint8_t> encoding = encodeMessage(*quarlin::test::buildToolRequest(community.c_str()));
        EXPECT_EQ(toHex(encoding), toHex(expected)) << "community of " << c.communityLength << " octets";
    }
}

TEST(SnmpMessage, ADefaultMessageHoldsOnlyTheDefaultCommunity) {
    // A default message has neither version nor PDU. So getPduType reports 255, binding lookups
    // give NULL text, and the encoding holds only the community.
    const SnmpMessage message;
    EXPECT_EQ(message.getVarBindCount(), 0);
    EXPECT_EQ(message.getPduType(), 255);
    EXPECT_EQ(message.getRequestId(), 0);
    EXPECT_EQ(message.getTimestamp(), 0);
    EXPECT_EQ(message.getAgentAddress(), nullptr);
    EXPECT_EQ(message.getEnterprise(), nullptr);
    EXPECT_STREQ(message.getVarBindValue(1), "NULL");
    EXPECT_STREQ(message.getCommunity(), "mirsta");
    EXPECT_EQ(toHex(encodeMessage(message)), "30 08 04 06 6D 69 72 73 74 61");
    // With no version to read, getVersion throws the int 0, which is caught and checked.
    try {
        message.getVersion();
        ADD_FAILURE() << "getVersion of a message without a version throws";
    } catch (int code) {
        EXPECT_EQ(code, 0);
    }
}

TEST(SnmpMessage, TheDefaultCommunityGoesWhenTheCommunityIsReplacedOrRemoved) {
    SnmpMessage removed;
    // Removing the community leaves an empty sequence, 30 00.
    removed.setCommunityValue(nullptr);
    EXPECT_EQ(removed.getCommunity(), nullptr);
    EXPECT_EQ(toHex(encodeMessage(removed)), "30 00");

    // 165 has no PDU class, so the content is just version 0 (3 octets) and the empty community
    // header (2 octets), 5 in all.
    SnmpMessage replaced(165, 0);
    replaced.setCommunity("");
    EXPECT_STREQ(replaced.getCommunity(), "");
    EXPECT_EQ(toHex(encodeMessage(replaced)), "30 05 02 01 00 04 00");
}

TEST(SnmpMessage, ATypeWithoutAPduClassGivesAMessageOfVersionAndCommunityOnly) {
    // With type 165 no PDU is made, so the request-id and binding have nowhere to go. The
    // request-id reads back 0, and the 11 content octets hold only version 1 and the default
    // community.
    SnmpMessage message(165, 1);
    message.setRequestId(9);
    message.addVarBind(new VarBind(new OidValue(kSysDescr0), nullptr));
    EXPECT_EQ(message.getPduType(), 255);
    EXPECT_EQ(message.getRequestId(), 0);
    EXPECT_EQ(message.getVersion(), 1);
    EXPECT_EQ(toHex(encodeMessage(message)), "30 0B 02 01 01 04 06 6D 69 72 73 74 61");
}

TEST(SnmpMessage, SetPduTypeReplacesThePduByOneOfTheNewType) {
    SnmpMessage message(160, 0);
    message.setRequestId(123);
    // setPduType makes a new 164 PDU in place of the GetRequest, so the request-id set before is
    // gone.
    message.setPduType(164);
    EXPECT_EQ(message.getPduType(), 164);
    EXPECT_EQ(message.getRequestId(), 0) << "a Trap PDU has no request-id";

    message.setEnterprise("1.3.6.1.4.1");
    message.setAgentAddress("10.0.0.1");
    message.setGenericTrap(6);
    message.setSpecificTrap(1);
    message.setTimestamp(100);
    // The trap PDU content is 24 octets (18): the 22 octets of trap fields and an empty binding
    // list 30 00. The whole content is 3 + 8 + 2 + 24 = 37, written 25.
    EXPECT_EQ(toHex(encodeMessage(message)),
              toHex(hex("30 25 02 01 00 04 06 6D 69 72 73 74 61 A4 18 06 05 2B 06 01 04 01 40 04 0A 00 00 01 "
                        "02 01 06 02 01 01 43 01 64 30 00")));
    EXPECT_STREQ(message.getEnterprise(), "1.3.6.1.4.1");
    EXPECT_STREQ(message.getAgentAddress(), "10.0.0.1");

    // 200 has no PDU class, so the 164 PDU and the trap fields just set stay.
    message.setPduType(200);
    EXPECT_EQ(message.getPduType(), 164) << "a type without a class keeps the PDU";
}

TEST(SnmpMessage, SettersReplaceWhatTheMessageHolds) {
    SnmpMessage message;
    // Each setter replaces what was held, whether text given to setCommunity or a value handed
    // over, so the last of each wins.
    message.setCommunity("first");
    message.setCommunity("second");
    message.setCommunityValue(new OctetStringValue("third"));
    message.setVersion(new IntegerValue(0));
    message.setVersion(new IntegerValue(1));
    message.setPdu(new quarlin::snmp::TrapV2Pdu());
    message.setPdu(new quarlin::snmp::TrapV2Pdu());
    EXPECT_STREQ(message.getCommunity(), "third");
    EXPECT_EQ(message.getVersion(), 1);
    EXPECT_STREQ(message.getAgentAddress(), "255.255.255.255");

    message.setCommunityValue(nullptr);
    EXPECT_EQ(message.getCommunity(), nullptr);
    // encodedSize must still match the octets written once the community is removed.
    EXPECT_EQ(encodeMessage(message).size(), message.encodedSize());
}

// Objects a caller hands over that count their deletions and answer with a
// mark of their own, so that a copy, or a copy cut down to its base class,
// shows in what the message answers.
class CountedVersion : public IntegerValue {
public:
    CountedVersion(std::int32_t n, int& deletions) : IntegerValue(n), deletions_(deletions) {}
    ~CountedVersion() override { ++deletions_; }
    // Adds 1000 so that a value read back through the message shows whether it kept this derived
    // object or a copy of its IntegerValue part.
    std::int32_t getValue() const noexcept override { return IntegerValue::getValue() + 1000; }

private:
    // Refers to the caller's counter, so the counter must outlive the object.
    int& deletions_;
};

class CountedCommunity : public OctetStringValue {
public:
    explicit CountedCommunity(int& deletions) : OctetStringValue("public"), deletions_(deletions) {}
    ~CountedCommunity() override { ++deletions_; }
    // Answers counted rather than its stored public, so a copy cut down to OctetStringValue would
    // show.
    const char* toText() const override { return "counted"; }

private:
    int& deletions_;
};

class CountedPdu : public quarlin::snmp::TrapV2Pdu {
public:
    explicit CountedPdu(int& deletions) : deletions_(deletions) {}
    ~CountedPdu() override { ++deletions_; }
    // 4242 comes only from this override, so reading it through the message proves the message
    // holds this object.
    std::int32_t getRequestId() const noexcept override { return 4242; }

private:
    int& deletions_;
};

TEST(SnmpMessage, KeepsTheVeryObjectHandedOverAndDeletesItOnceWhenReplacedOrDestroyed) {
    int versions = 0;
    int communities = 0;
    int pdus = 0;
    {
        // The inner block ends the message's life, so the counts after it include what its
        // destructor deletes.
        SnmpMessage message;
        auto* version = new CountedVersion(1, versions);
        message.setVersion(version);
        message.setCommunityValue(new CountedCommunity(communities));
        message.setPdu(new CountedPdu(pdus));
        EXPECT_EQ(versions + communities + pdus, 0) << "nothing handed over is deleted at the hand-over";
        EXPECT_EQ(version->getValue(), 1001) << "the caller's pointer stays valid";
        EXPECT_EQ(message.getVersion(), 1001) << "the version handed over, not a copy of its IntegerValue part";
        EXPECT_STREQ(message.getCommunity(), "counted");
        EXPECT_EQ(message.getRequestId(), 4242);

        // Replacing each handed-over part deletes exactly the old one: each counter moves to 1,
        // and the new version reads 1002.
        message.setVersion(new CountedVersion(2, versions));
        message.setCommunityValue(new CountedCommunity(communities));
        message.setPdu(new CountedPdu(pdus));
        EXPECT_EQ(versions, 1) << "a replaced version is deleted";
        EXPECT_EQ(communities, 1) << "a replaced community is deleted";
        EXPECT_EQ(pdus, 1) << "a replaced PDU is deleted";
        EXPECT_EQ(message.getVersion(), 1002);
    }
    // The destructor deletes the second set, bringing each counter to 2.
    EXPECT_EQ(versions, 2);
    EXPECT_EQ(communities, 2);
    EXPECT_EQ(pdus, 2);
}

// Parts the message makes itself live inside it; parts handed over stay the
// very objects. Either kind replaces the other, and a replaced object that
// was handed over is deleted exactly once.
TEST(SnmpMessage, PartsItMakesAndPartsHandedOverReplaceEachOther) {
    int versions = 0;
    int communities = 0;
    int pdus = 0;
    {
        SnmpMessage message(160, 0);
        message.setVersion(new CountedVersion(1, versions));
        message.setCommunityValue(new CountedCommunity(communities));
        auto* pdu = new CountedPdu(pdus);
        message.setPdu(pdu);
        EXPECT_EQ(message.getPdu(), pdu);
        EXPECT_EQ(message.getVersion(), 1001);

        const std::vector<std::uint8_t> version = hex("01 01");
        quarlin::snmp::ReadCursor versionCursor(version.data(), version.size());
        // The version octets come after the tag, length 1 and value 1. Like setCommunity and
        // makePduOfType below, decoding makes a part of the message's own that replaces one
        // handed-over part, so all three counted objects are deleted.
        message.decodeVersion(versionCursor);
        message.setCommunity("made");
        EXPECT_NE(message.makePduOfType(160), nullptr);
        EXPECT_EQ(versions + communities + pdus, 3) << "each object handed over is deleted once";
        EXPECT_EQ(message.getVersion(), 1);
        EXPECT_STREQ(message.getCommunity(), "made");
        EXPECT_NE(message.getPdu(), pdu);
        EXPECT_EQ(message.getPduType(), 160);

        // New hand-overs now replace parts the message made. Those parts are not counted, so the
        // total stays 3.
        message.setVersion(new CountedVersion(2, versions));
        message.setCommunityValue(new CountedCommunity(communities));
        message.setPdu(new CountedPdu(pdus));
        EXPECT_EQ(versions + communities + pdus, 3) << "a part the message made goes without deleting anything else";
        EXPECT_EQ(message.getVersion(), 1002);
        EXPECT_STREQ(message.getCommunity(), "counted");
        EXPECT_EQ(message.getRequestId(), 4242);
    }
    // The destructor deletes the three objects handed over last.
    EXPECT_EQ(versions, 2);
    EXPECT_EQ(communities, 2);
    EXPECT_EQ(pdus, 2);
}

TEST(SnmpMessage, DecodesItsVersionAndCommunityInPlaceAsTheirValuesDecode) {
    SnmpMessage message;
    // As the decoder hands them on: just after the tag octet. A version
    // whose content is longer than it needs keeps its length.
    const std::vector<std::uint8_t> version = hex("02 00 01");
    const std::vector<std::uint8_t> community = hex("05 70 75 62 6C 69");
    quarlin::snmp::ReadCursor versionCursor(version.data(), version.size());
    quarlin::snmp::ReadCursor communityCursor(community.data(), community.size());
    message.decodeVersion(versionCursor);
    message.decodeCommunity(communityCursor);
    EXPECT_FALSE(versionCursor.failed());
    EXPECT_FALSE(communityCursor.failed());
    // The two content octets 00 01 read as 1. The encoding's content is 4 + 7 = 11 octets: the
    // version keeps both content octets and the community its five.
    EXPECT_EQ(message.getVersion(), 1);
    EXPECT_STREQ(message.getCommunity(), "publi");
    EXPECT_EQ(toHex(encodeMessage(message)), "30 0B 02 02 00 01 04 05 70 75 62 6C 69");
}

TEST(SnmpMessage, MakePduOfTypeMakesThePduWithoutRecordingTheType) {
    SnmpMessage message;
    // makePduOfType stores the PDU it makes and returns it. So getPduType, which answers from the
    // held PDU, reads 167, while the type recorded at construction stays unchanged.
    quarlin::snmp::PduBase* pdu = message.makePduOfType(167);
    ASSERT_NE(pdu, nullptr);
    EXPECT_EQ(message.getPdu(), pdu);
    EXPECT_EQ(message.getPduType(), 167);
    message.setTrapInfo(500, nullptr, 0, 0);
    EXPECT_EQ(message.getVarBindCount(), 0) << "setTrapInfo looks at the recorded type, still 0";

    // 165 has no class, so nothing is made and the PDU made before is returned.
    EXPECT_EQ(message.makePduOfType(165), pdu) << "a type without a class leaves the PDU";
}

TEST(SnmpMessage, FindsBindingsByPositionFromOne) {
    SnmpMessage message(162, 0);
    message.addVarBind(new VarBind(new OidValue("1.3.6.1.2.1.1.5.0"), new OctetStringValue("router")));
    message.addVarBind(new VarBind(new OidValue(kSysDescr0), new IntegerValue(42)));
    message.addVarBind(new VarBind(new OidValue("1.3.6.1.2.1.1.6.0"), nullptr));
    message.addVarBind(new VarBind(nullptr, new IntegerValue(7)));

    struct Case {
        std::int32_t position;
        const char* name;
        const char* type;
        const char* value;
    };
    // Positions count from 1. -1, 0 and 5 lie outside the four bindings and give NULL for name,
    // type and value, as does a binding's null OID or null value for that part.
    const Case cases[] = {
        {-1, "NULL", "NULL", "NULL"},
        {0, "NULL", "NULL", "NULL"},
        {1, "1.3.6.1.2.1.1.5.0", "String", "router"},
        {2, kSysDescr0, "Integer", "42"},
        {3, "1.3.6.1.2.1.1.6.0", "NULL", "NULL"},
        {4, "NULL", "Integer", "7"},
        {5, "NULL", "NULL", "NULL"},
    };
    EXPECT_EQ(message.getVarBindCount(), 4);
    for (const Case& c : cases) {
        EXPECT_STREQ(message.getVarBindName(c.position), c.name) << "position " << c.position;
        EXPECT_STREQ(message.getVarBindType(c.position), c.type) << "position " << c.position;
        EXPECT_STREQ(message.getVarBindValue(c.position), c.value) << "position " << c.position;
    }
}

// Lists each binding as name=value in position order, from 1 to the count.
std::vector<std::string> bindingTexts(const SnmpMessage& message) {
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= message.getVarBindCount(); ++i) {
        texts.push_back(std::string(message.getVarBindName(i)) + "=" + message.getVarBindValue(i));
    }
    return texts;
}

TEST(SnmpMessage, SetTrapInfoPutsUpTimeAndTrapIdentifierFirst) {
    const std::string upTime = "1.3.6.1.2.1.1.3.0=500";
    const std::string trapOid = "1.3.6.1.6.3.1.1.4.1.0=";
    struct Case {
        const char* name;
        std::int32_t type;
        bool withBindings;
        const char* enterprise;
        std::int32_t generic, specific;
        std::vector<std::string> expected;
    };
    // setTrapInfo puts two bindings at the front: the up-time OID with 500, then the
    // trap-identifier OID. For generic 0 to 5 that identifier ends in generic + 1, so 0 gives .5.1
    // and 5 gives .5.6. Any other generic, including -1 and 7, gives enterprise.0.specific.
    // Generic 6 without an enterprise, or type 160, leaves the bindings as they were.
    const Case cases[] = {
        {"SNMPv2-Trap, coldStart", 167, false, nullptr, 0, 0, {upTime, trapOid + "1.3.6.1.6.3.1.1.5.1"}},
        {"InformRequest, generic 5", 166, false, nullptr, 5, 0, {upTime, trapOid + "1.3.6.1.6.3.1.1.5.6"}},
        {"enterprise-specific", 167, false, "1.3.6.1.4.1.9999", 6, 3, {upTime, trapOid + "1.3.6.1.4.1.9999.0.3"}},
        {"generic -1", 167, false, "1.3.6.1.4.1.9999", -1, 3, {upTime, trapOid + "1.3.6.1.4.1.9999.0.3"}},
        {"generic 7", 167, false, "1.3.6.1.4.1.9999", 7, 3, {upTime, trapOid + "1.3.6.1.4.1.9999.0.3"}},
        {"before existing bindings",
         167,
         true,
         nullptr,
         1,
         0,
         {upTime, trapOid + "1.3.6.1.6.3.1.1.5.2", "1.3.6.1.9.1=A", "1.3.6.1.9.2=B"}},
        {"enterprise-specific without an enterprise: unchanged",
         167,
         true,
         nullptr,
         6,
         3,
         {"1.3.6.1.9.1=A", "1.3.6.1.9.2=B"}},
        {"GetRequest: unchanged", 160, true, nullptr, 0, 0, {"1.3.6.1.9.1=A", "1.3.6.1.9.2=B"}},
    };
    for (const Case& c : cases) {
        // The type goes to the constructor, since setTrapInfo acts only on the recorded type.
        SnmpMessage message(c.type, 1);
        if (c.withBindings) {
            message.addVarBind(new VarBind(new OidValue("1.3.6.1.9.1"), new OctetStringValue("A")));
            message.addVarBind(new VarBind(new OidValue("1.3.6.1.9.2"), new OctetStringValue("B")));
        }
        message.setTrapInfo(500, c.enterprise, c.generic, c.specific);
        EXPECT_EQ(bindingTexts(message), c.expected) << c.name;
        // Only where the two bindings were added are they checked as TimeTick and OID values.
        if (c.expected.front() == upTime) {
            EXPECT_STREQ(message.getVarBindType(1), "TimeTick") << c.name;
            EXPECT_STREQ(message.getVarBindType(2), "OID") << c.name;
        }
    }
}

TEST(SnmpMessage, SetTrapInfoLooksAtTheRecordedTypeNotAtThePdu) {
    SnmpMessage decodedLike;
    // setPdu holds a TrapV2Pdu without recording a type, so setTrapInfo adds nothing.
    decodedLike.setPdu(new quarlin::snmp::TrapV2Pdu());
    decodedLike.setTrapInfo(500, nullptr, 0, 0);
    EXPECT_EQ(decodedLike.getVarBindCount(), 0);
}

}  // namespace

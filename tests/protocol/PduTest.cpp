/*
 * Checks the PDU classes that createPdu builds from a type number: the fields each family starts
 * with, how encodeFields writes them after fieldsSize sizes them, how decodeFields reads them back
 * from a ReadCursor, and what a decode cut short leaves behind. The request family (160 to 163,
 * 166, 167) carries request-id, error-status and error-index. The trap family (164) carries
 * enterprise, agent address, generic and specific trap and timestamp, and the cases shown ignore
 * setters for the other family's fields. Every encoding goes through fieldsOf, so each check also
 * verifies that the cursor advanced by fieldsSize and wrote nothing beyond it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <quarlin/snmp/ber/ReadCursor.h>
#include <quarlin/snmp/protocol/GetRequestPdu.h>
#include <quarlin/snmp/protocol/TrapPdu.h>
#include "snmp/protocol/PduFactory.h"
#include "tests/fixtures/Octets.h"
#include "tests/protocol/ProtocolTesting.h"

using quarlin::snmp::PduBase;
using quarlin::snmp::ReadCursor;
using quarlin::test::encodeAdvancing;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

// Encodes only the fields, with no PDU tag, length or bindings, into exactly fieldsSize octets and
// returns them as hex text. encodeAdvancing fails the test if the cursor moved by any other amount
// or wrote past that size.
std::string fieldsOf(const PduBase& pdu) {
    return toHex(encodeAdvancing([&](std::uint8_t*& c) { pdu.encodeFields(c); }, pdu.fieldsSize()));
}

// Maps a null C string to the text (null), so absent fields compare with EXPECT_EQ against case
// tables that use the same text.
std::string textOrNull(const char* text) { return text != nullptr ? text : "(null)"; }

TEST(Pdu, ANewPduOfEachTypeHoldsItsFamilysStartingFields) {
    struct Case {
        std::int32_t type;
        bool requestFamily;
        const char* agentAddress;
    };
    // The request family starts with request-id taken from time(nullptr), so it needs four content
    // octets: 3 + 3 for the two zero error fields plus 2 + 4 for the request-id. Types 166 and 167
    // start with agent address 255.255.255.255. Type 164 encodes nothing until its fields are set.
    const Case cases[] = {
        {160, true, "(null)"},          {161, true, "(null)"},          {162, true, "(null)"},  {163, true, "(null)"},
        {166, true, "255.255.255.255"}, {167, true, "255.255.255.255"}, {164, false, "(null)"},
    };
    for (const Case& c : cases) {
        // The request-id is only known to lie between the times read before and after
        // construction, so the check brackets it rather than comparing it exactly.
        const auto before = static_cast<std::int32_t>(std::time(nullptr));
        const std::unique_ptr<PduBase> pdu = quarlin::snmp::createPdu(c.type);
        const auto after = static_cast<std::int32_t>(std::time(nullptr));
        ASSERT_NE(pdu, nullptr) << c.type;
        EXPECT_EQ(pdu->getType(), c.type);
        if (c.requestFamily) {
            EXPECT_GE(pdu->getRequestId(), before) << c.type << ": request-id is the time of construction";
            EXPECT_LE(pdu->getRequestId(), after) << c.type;
            EXPECT_EQ(pdu->fieldsSize(), 3u + 3u + 4u + 2u) << c.type;
        } else {
            EXPECT_EQ(pdu->getRequestId(), 0) << c.type;
            EXPECT_EQ(pdu->fieldsSize(), 0u) << c.type;
            EXPECT_EQ(fieldsOf(*pdu), "") << c.type;
        }
        EXPECT_EQ(pdu->getErrorStatus(), 0) << c.type;
        EXPECT_EQ(pdu->getErrorIndex(), 0) << c.type;
        EXPECT_EQ(pdu->getGenericTrap(), 0) << c.type;
        EXPECT_EQ(pdu->getSpecificTrap(), 0) << c.type;
        EXPECT_EQ(pdu->getTimestamp(), 0) << c.type;
        EXPECT_EQ(pdu->getEnterprise(), nullptr) << c.type;
        EXPECT_EQ(textOrNull(pdu->getAgentAddress()), c.agentAddress) << c.type;
    }
    // 165 has no PDU class, so the factory returns null rather than some default PDU.
    EXPECT_EQ(quarlin::snmp::createPdu(165), nullptr);
}

TEST(Pdu, EncodesItsFieldsAndIgnoresTheTrapFields) {
    quarlin::snmp::GetRequestPdu pdu;
    pdu.setRequestId(123);
    pdu.setGenericTrap(6);
    pdu.setEnterprise("1.3.6.1");
    pdu.setAgentAddress("10.0.0.1");
    // Only the three request fields are encoded: 123 fits one content octet, 7B, and each zero
    // error field is 02 01 00. The trap setters called before leave nothing behind.
    EXPECT_EQ(fieldsOf(pdu), "02 01 7B 02 01 00 02 01 00");
    EXPECT_EQ(pdu.getGenericTrap(), 0);
    EXPECT_EQ(pdu.getEnterprise(), nullptr);

    pdu.makeResponse();
    EXPECT_EQ(pdu.getType(), 162);
    // The fields keep request-id 123 and both zero errors after makeResponse.
    EXPECT_EQ(fieldsOf(pdu), "02 01 7B 02 01 00 02 01 00") << "makeResponse changes the type only";

    pdu.setErrorStatus(-200);
    pdu.setErrorIndex(128);
    // -200 needs two content octets in two's complement, FF 38. 128 needs a leading 00 so its top
    // bit is not read as a sign, giving 02 02 00 80.
    EXPECT_EQ(fieldsOf(pdu), "02 01 7B 02 02 FF 38 02 02 00 80");
}

// A PDU class of a library user that adds to the response it turns into.
class RecordingGetRequest : public quarlin::snmp::GetRequestPdu {
public:
    // Counts the call, then defers to the base so the type still becomes 162.
    void makeResponse() noexcept override {
        ++calls;
        GetRequestPdu::makeResponse();
    }
    int calls = 0;
};

TEST(Pdu, MakeResponseIsOneOfThePdusVirtualOperations) {
    RecordingGetRequest pdu;
    quarlin::snmp::Pdu& asPdu = pdu;
    // The call goes through a Pdu reference, so calls reaching 1 shows that makeResponse is
    // dispatched to the subclass.
    asPdu.makeResponse();
    EXPECT_EQ(pdu.calls, 1) << "the subclass's own makeResponse runs";
    EXPECT_EQ(pdu.getType(), 162);
}

TEST(TrapPdu, EncodesItsFieldsInWireOrderAndIgnoresTheRequestFields) {
    quarlin::snmp::TrapPdu trap;
    // Request-family setters have no effect on a trap, and a trap with no fields set has size 0.
    trap.setRequestId(5);
    trap.setErrorStatus(5);
    EXPECT_EQ(trap.getRequestId(), 0);
    EXPECT_EQ(trap.fieldsSize(), 0u);

    trap.setTimestamp(100);
    trap.setSpecificTrap(1);
    trap.setGenericTrap(6);
    trap.setAgentAddress("10.0.0.1");
    trap.setEnterprise("1.3.6.1.4.2");
    // The second setEnterprise replaces the first; only the last value is encoded and returned.
    trap.setEnterprise("1.3.6.1.4.1");

    // Order on the wire: enterprise OID, agent address under tag 40 with four octets, generic
    // trap, specific trap, then the timestamp under tag 43, where 100 is 64.
    EXPECT_EQ(fieldsOf(trap), "06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64");
    EXPECT_STREQ(trap.getEnterprise(), "1.3.6.1.4.1");
    EXPECT_STREQ(trap.getAgentAddress(), "10.0.0.1");
    EXPECT_EQ(trap.getGenericTrap(), 6);
    EXPECT_EQ(trap.getSpecificTrap(), 1);
    EXPECT_EQ(trap.getTimestamp(), 100);
}

// Marks a field that must still hold what the constructor gave it.
constexpr std::int32_t kTimeOfConstruction = -1;

TEST(Pdu, DecodesItsFieldsAndKeepsAnyWhoseTagDoesNotMatch) {
    struct Case {
        const char* name;
        const char* octets;
        std::int32_t requestId, errorStatus, errorIndex;
        std::size_t consumed;
        const char* reencoded;
    };
    // In the second case each field reads one octet as its tag, finds 04, 01 or 07 where an
    // integer is expected, and keeps its starting value. That consumes three octets and leaves
    // request-id at the construction time. Cases with a null reencoded skip the re-encoding check.
    const Case cases[] = {
        {"three integers", "02 01 07 02 01 03 02 01 01", 7, 3, 1, 9, "02 01 07 02 01 03 02 01 01"},
        {"tags 4, 1 and 7: nothing but the tag octets is read", "04 01 07 02 01 05 02 01 00", kTimeOfConstruction, 0, 0,
         3, nullptr},
        {"a longer encoding than needed is kept as it came", "02 02 00 7B 02 01 00 02 03 00 00 02", 123, 0, 2, 12,
         "02 02 00 7B 02 01 00 02 03 00 00 02"},
        {"the bindings that follow are not read", "02 01 01 02 01 00 02 01 00 30 00", 1, 0, 0, 9, nullptr},
    };
    for (const Case& c : cases) {
        const auto before = static_cast<std::int32_t>(std::time(nullptr));
        // A response PDU (162) is decoded into, so the decoded fields replace the request-id the
        // constructor set.
        const std::unique_ptr<PduBase> pdu = quarlin::snmp::createPdu(162);
        const std::vector<std::uint8_t> octets = hex(c.octets);
        ReadCursor cursor(octets.data(), octets.size());
        pdu->decodeFields(cursor);

        EXPECT_FALSE(cursor.failed()) << c.name;
        EXPECT_EQ(cursor.offset(), c.consumed) << c.name;
        // When the request-id tag did not match, the value can only be compared with the time
        // taken before construction.
        if (c.requestId == kTimeOfConstruction) {
            EXPECT_GE(pdu->getRequestId(), before) << c.name;
        } else {
            EXPECT_EQ(pdu->getRequestId(), c.requestId) << c.name;
        }
        EXPECT_EQ(pdu->getErrorStatus(), c.errorStatus) << c.name;
        EXPECT_EQ(pdu->getErrorIndex(), c.errorIndex) << c.name;
        if (c.reencoded != nullptr) {
            EXPECT_EQ(fieldsOf(*pdu), toHex(hex(c.reencoded))) << c.name;
        }
    }
}

TEST(TrapPdu, DecodesItsFieldsAndLeavesAbsentAnyWhoseTagDoesNotMatch) {
    struct Case {
        const char* name;
        const char* octets;
        const char* enterprise;
        const char* agentAddress;
        std::int32_t generic, specific, timestamp;
        std::size_t consumed;
    };
    // The second case puts a NULL (05 00) where the enterprise OID goes. The enterprise and agent
    // address stay absent, yet the three integers after it are still read and all 11 octets are
    // consumed.
    const Case cases[] = {
        {"all five fields", "06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64", "1.3.6.1.4.1",
         "10.0.0.1", 6, 1, 100, 22},
        {"a NULL in place of the enterprise", "05 00 02 01 06 02 01 01 43 01 64", "(null)", "(null)", 6, 1, 100, 11},
    };
    for (const Case& c : cases) {
        // A fresh TrapPdu for each case, so no field carries over from the case before.
        quarlin::snmp::TrapPdu trap;
        const std::vector<std::uint8_t> octets = hex(c.octets);
        ReadCursor cursor(octets.data(), octets.size());
        trap.decodeFields(cursor);

        EXPECT_FALSE(cursor.failed()) << c.name;
        EXPECT_EQ(cursor.offset(), c.consumed) << c.name;
        EXPECT_EQ(textOrNull(trap.getEnterprise()), c.enterprise) << c.name;
        EXPECT_EQ(textOrNull(trap.getAgentAddress()), c.agentAddress) << c.name;
        EXPECT_EQ(trap.getGenericTrap(), c.generic) << c.name;
        EXPECT_EQ(trap.getSpecificTrap(), c.specific) << c.name;
        EXPECT_EQ(trap.getTimestamp(), c.timestamp) << c.name;
    }
}

// Fields cut short by the end of the data: the cursor fails, nothing is read
// past the data, and the PDU stays safe to query and encode.
TEST(PduDecode, FieldsCutShortFailTheCursorAndLeaveThePduUsable) {
    // Every proper prefix of a valid request-family encoding and a valid trap-family encoding,
    // from empty to one octet short, must fail the cursor.
    const std::vector<std::uint8_t> request = hex("02 01 07 02 01 03 02 01 01");
    const std::vector<std::uint8_t> trap = hex("06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64");
    struct Case {
        std::int32_t type;
        const std::vector<std::uint8_t>& octets;
    };
    for (const Case& c : {Case{162, request}, Case{164, trap}}) {
        for (std::size_t size = 0; size < c.octets.size(); ++size) {
            const std::vector<std::uint8_t> cut(c.octets.begin(), c.octets.begin() + static_cast<std::ptrdiff_t>(size));
            const std::unique_ptr<PduBase> pdu = quarlin::snmp::createPdu(c.type);
            ReadCursor cursor(cut.data(), cut.size());
            pdu->decodeFields(cursor);
            EXPECT_TRUE(cursor.failed()) << c.type << " cut to " << size;
            // The results are discarded. The calls only need to run against the PDU after the
            // failed decode, and fieldsOf still checks that the encoding matches fieldsSize.
            fieldsOf(*pdu);
            textOrNull(pdu->getEnterprise());
            textOrNull(pdu->getAgentAddress());
        }
    }
}

}  // namespace

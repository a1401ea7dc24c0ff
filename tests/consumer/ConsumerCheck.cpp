// A program outside the project, built against the library as a user builds
// it: it encodes the tool's request and decodes a reply to it, through the
// public headers only. Exit status 0 only when every check holds; each
// failed check is named on standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/protocol/WellKnownOids.h>
#include <quarlin/snmp/values/OidValue.h>

namespace {

// Octets from hex text as the protocol documents write it, "30 26 02 01".
std::vector<std::uint8_t> hex(const char* text) {
    std::vector<std::uint8_t> octets;
    char* end = nullptr;
    for (long octet = std::strtol(text, &end, 16); end != text; octet = std::strtol(text, &end, 16)) {
        octets.push_back(static_cast<std::uint8_t>(octet));
        text = end;
    }
    return octets;
}

// The tool's request: GetRequest, SNMPv1, community "public", request-id
// 123, sysDescr.0 without a value.
const std::vector<std::uint8_t> kExpectedRequest =
    hex("30 26"                           // message, 38 octets
        " 02 01 00"                       // version 0 (SNMPv1)
        " 04 06 70 75 62 6C 69 63"        // community "public"
        " A0 19"                          // GetRequest, 25 octets
        " 02 01 7B 02 01 00 02 01 00"     // request-id 123, error-status, error-index
        " 30 0E 30 0C"                    // binding list, binding
        " 06 08 2B 06 01 02 01 01 01 00"  // sysDescr.0
        " 05 00");                        // no value

constexpr char kDescription[] = "consumer test";

// A GetResponse to it: request-id 123, error-status 0, sysDescr.0 =
// OCTET STRING "consumer test".
const std::vector<std::uint8_t> kReply =
    hex("30 33"                                            // message, 51 octets
        " 02 01 00"                                        // version 0
        " 04 06 70 75 62 6C 69 63"                         // community "public"
        " A2 26"                                           // GetResponse, 38 octets
        " 02 01 7B 02 01 00 02 01 00"                      // request-id 123, error-status 0, error-index 0
        " 30 1B 30 19"                                     // binding list, binding
        " 06 08 2B 06 01 02 01 01 01 00"                   // sysDescr.0
        " 04 0D 63 6F 6E 73 75 6D 65 72 20 74 65 73 74");  // "consumer test"

int failures = 0;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

void printOctets(const char* label, const std::vector<std::uint8_t>& octets) {
    std::fprintf(stderr, "%s:", label);
    for (const std::uint8_t octet : octets) std::fprintf(stderr, " %02X", static_cast<unsigned>(octet));
    std::fprintf(stderr, "\n");
}

// The request built as the tool builds it: the message owns the binding,
// and the binding its name.
void checkRequestEncoding() {
    quarlin::snmp::SnmpMessage request(quarlin::snmp::kGetRequest, quarlin::snmp::kSnmpVersion1);
    request.setCommunity("public");
    request.setRequestId(123);
    request.addVarBind(new quarlin::snmp::VarBind(new quarlin::snmp::OidValue(quarlin::snmp::kSysDescr0), nullptr));

    const std::uint32_t size = request.encodedSize();
    check(size == 40, "the request's encoded size is 40 octets");
    // One guard octet past the end shows a write beyond encodedSize().
    constexpr std::uint8_t kGuard = 0xEE;
    std::vector<std::uint8_t> buffer(size + 1, kGuard);
    std::uint8_t* cursor = buffer.data();
    request.encode(cursor);
    check(buffer.back() == kGuard, "encode writes no more than encodedSize() octets");
    buffer.pop_back();
    if (buffer != kExpectedRequest) {
        check(false, "the request's octets are the expected 40");
        printOctets("  expected", kExpectedRequest);
        printOctets("  encoded ", buffer);
    }
}

void checkReplyDecoding() {
    quarlin::snmp::MessageDecoder decoder(kReply.data(), static_cast<std::int32_t>(kReply.size()));
    // The decoded message is ours from release on.
    const std::unique_ptr<quarlin::snmp::SnmpMessage> reply(decoder.release());
    check(reply != nullptr, "the reply decodes");
    if (!reply) return;
    check(reply->getPduType() == quarlin::snmp::kGetResponse, "the reply is a GetResponse");
    check(reply->getRequestId() == 123, "getRequestId gives 123");
    check(reply->getErrorStatus() == 0, "getErrorStatus gives 0");
    check(reply->getVarBindCount() == 1, "the reply has one binding");
    check(std::strcmp(reply->getVarBindName(1), quarlin::snmp::kSysDescr0) == 0, "getVarBindName(1) gives sysDescr.0");
    check(std::strcmp(reply->getVarBindValue(1), kDescription) == 0, "getVarBindValue(1) gives \"consumer test\"");
}

}  // namespace

int main() {
    checkRequestEncoding();
    checkReplyDecoding();
    if (failures != 0) {
        std::fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    std::printf("consumer checks passed\n");
    return 0;
}

// Feeds arbitrary datagrams to the decoder, then asks the message it gives for
// everything a caller can: no query of a decoded message may fail, and its
// encoding must fill a buffer of its computed size exactly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "snmp/protocol/MessageDecoder.h"
#include "snmp/protocol/SnmpMessage.h"
#include "tests/fixtures/MessageQueries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    snmp::MessageDecoder decoder(data, static_cast<std::int32_t>(size));
    const std::unique_ptr<snmp::SnmpMessage> message(decoder.release());
    if (!message) {
        return 0;
    }
    const fixtures::MessageReport report = fixtures::queryEverything(*message);
    if (!report.problems.empty()) {
        std::fputs(report.problems.c_str(), stderr);
        std::abort();
    }
    return 0;
}

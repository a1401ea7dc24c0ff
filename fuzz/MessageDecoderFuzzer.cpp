// Feeds arbitrary datagrams to the decoder, then asks the message it gives for
// everything a caller can: no query of a decoded message may fail, and its
// encoding must fill a buffer of its computed size exactly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/MessageQueries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    quarlin::snmp::MessageDecoder decoder(data, static_cast<std::int32_t>(size));
    const std::unique_ptr<quarlin::snmp::SnmpMessage> message(decoder.release());
    if (!message) {
        return 0;
    }
    const quarlin::test::MessageReport report = quarlin::test::queryEverything(*message);
    if (!report.problems.empty()) {
        std::fputs(report.problems.c_str(), stderr);
        std::abort();
    }
    return 0;
}

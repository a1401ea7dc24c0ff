#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/Datagrams.h"

namespace {

using quarlin::test::Octets;

// A reply to the tool's request whose description is length printable
// octets: 40 + length octets in all (41 gives 81).
Octets replyWithDescriptionOf(std::size_t length) {
    std::string description = "Router model 7, software release 12.4(3), built on a quiet day";
    while (description.size() < length) description += description;
    description.resize(length);
    return quarlin::test::sysDescrResponse(description);
}

std::unique_ptr<quarlin::snmp::SnmpMessage> decode(const Octets& datagram) {
    quarlin::snmp::MessageDecoder decoder(datagram.data(), static_cast<std::int32_t>(datagram.size()));
    return std::unique_ptr<quarlin::snmp::SnmpMessage>(decoder.release());
}

void setDatagramCounters(benchmark::State& state, const Octets& datagram) {
    state.SetLabel(std::to_string(datagram.size()) + " octets");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(datagram.size()));
}

// Decoding and deleting a reply to the tool's request; the argument is the
// length of the description (41 gives an 81-octet datagram).
void DecodeSysDescrResponse(benchmark::State& state) {
    const Octets datagram = replyWithDescriptionOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<quarlin::snmp::SnmpMessage> reply = decode(datagram);
        benchmark::DoNotOptimize(reply.get());
    }
    setDatagramCounters(state, datagram);
}
BENCHMARK(DecodeSysDescrResponse)->Arg(41)->Arg(60);

// The same, plus what the tool then asks: request-id, error-status and the
// first binding's value text.
void DecodeAndQuerySysDescrResponse(benchmark::State& state) {
    const Octets datagram = replyWithDescriptionOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<quarlin::snmp::SnmpMessage> reply = decode(datagram);
        benchmark::DoNotOptimize(reply->getRequestId());
        benchmark::DoNotOptimize(reply->getErrorStatus());
        benchmark::DoNotOptimize(reply->getVarBindValue(1));
    }
    setDatagramCounters(state, datagram);
}
BENCHMARK(DecodeAndQuerySysDescrResponse)->Arg(41)->Arg(60);

// A response carrying 50 bindings of mixed types.
void DecodeMixedResponse(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    quarlin::test::Response fields;
    fields.version = 1;
    const Octets datagram = quarlin::test::getResponse(fields, quarlin::test::mixedBindings(count));
    for (auto _ : state) {
        std::unique_ptr<quarlin::snmp::SnmpMessage> reply = decode(datagram);
        benchmark::DoNotOptimize(reply.get());
    }
    setDatagramCounters(state, datagram);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(DecodeMixedResponse)->Arg(50);

}  // namespace

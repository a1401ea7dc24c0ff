// The tool's request: SNMPv1 GetRequest for sysDescr.0, community "public",
// request-id 123.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/ToolRequest.h"

namespace {

// What the tool and its transport do for one request: build the message, size
// it, allocate a zeroed buffer of exactly that size, encode, release it all.
void BuildAndEncodeRequest(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<quarlin::snmp::SnmpMessage> request = quarlin::test::buildToolRequest("public");
        const std::uint32_t size = request->encodedSize();
        const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]());
        std::uint8_t* cursor = buffer.get();
        request->encode(cursor);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BuildAndEncodeRequest);

// Sizing and encoding a message built beforehand, into a buffer allocated once.
void EncodeRequest(benchmark::State& state) {
    const std::unique_ptr<quarlin::snmp::SnmpMessage> request = quarlin::test::buildToolRequest("public");
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[request->encodedSize()]());
    for (auto _ : state) {
        const std::uint32_t size = request->encodedSize();
        benchmark::DoNotOptimize(size);
        std::uint8_t* cursor = buffer.get();
        request->encode(cursor);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EncodeRequest);

}  // namespace

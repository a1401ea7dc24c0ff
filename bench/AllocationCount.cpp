// Heap allocations of the operations that bench/LibsnmpSideBySide.cpp times,
// counted with a replaced global operator new:
//
//   create+encode  the tool's request built from nothing, sized, encoded into a
//                  buffer of exactly its size (that buffer counts too);
//   parse          the 81-octet reply decoded and its description read
//                  (getVarBindValue(1)).
//
// Each operation runs a few times and the last count is printed, so that
// nothing made once for the whole program is counted.
//
//   allocation_count

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/ToolRequest.h"

namespace {

// Only this program's one thread counts.
unsigned long allocations = 0;

void* allocate(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

template <typename Operation>
unsigned long allocationsOf(Operation operation) {
    unsigned long counted = 0;
    for (int round = 0; round < 3; ++round) {
        const unsigned long before = allocations;
        operation();
        counted = allocations - before;
    }
    return counted;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

int main() {
    constexpr std::string_view kDescription = "Linux agent1 6.1.0-18-amd64 #1 SMP x86_64";
    const quarlin::test::Octets reply = quarlin::test::sysDescrResponse(kDescription);

    const unsigned long createAndEncode = allocationsOf([] {
        const std::unique_ptr<quarlin::snmp::SnmpMessage> request = quarlin::test::buildToolRequest("public");
        const std::uint32_t size = request->encodedSize();
        const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]());
        std::uint8_t* cursor = buffer.get();
        request->encode(cursor);
    });
    const unsigned long parse = allocationsOf([&reply] {
        quarlin::snmp::MessageDecoder decoder(reply.data(), static_cast<std::int32_t>(reply.size()));
        const std::unique_ptr<quarlin::snmp::SnmpMessage> message(decoder.release());
        if (message == nullptr || kDescription != message->getVarBindValue(1)) {
            std::abort();
        }
    });

    std::printf("heap allocations per operation\n");
    std::printf("create+encode (the buffer included): %lu\n", createAndEncode);
    std::printf("parse and read the description (%zu-octet reply): %lu\n", reply.size(), parse);
    return 0;
}

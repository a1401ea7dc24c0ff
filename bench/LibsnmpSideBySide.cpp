// Quarlin side by side with Debian's libsnmp (Net-SNMP), used as a peer
// through its public API only, on the three operations of the tool's query:
//
//   encode         the tool's 40-octet GetRequest (SNMPv1, community "public",
//                  request-id 123, sysDescr.0 with a NULL value) from a
//                  message built beforehand, into a buffer allocated once;
//   create+encode  that request built from nothing, sized and encoded into a
//                  buffer of its own, everything released again;
//   parse          the 81-octet GetResponse to it decoded, its description
//                  read (getVarBindValue(1); for libsnmp the first binding's
//                  octets), the message released again.
//
// Each operation runs in alternating rounds, Quarlin then libsnmp, every
// round a batch of each lasting about the same time. Printed per operation:
// the median operations per second of each library and the median of the
// rounds' ratios Quarlin/libsnmp, with the lowest and highest. Ratios taken
// round by round hold up on a busy machine, where the rates themselves move.
//
//   libsnmp_side_by_side [--rounds=N] [--batch-ms=N]
//
// Before timing, both libraries' encodings are compared with the request's
// octets and both parses with the description; a difference exits with 1.
// scripts/bench-peer builds and runs it; scripts/measure-library-speed runs it
// against the library in three builds.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/ToolRequest.h"

// Last: its headers define many macros.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace {

using quarlin::test::Octets;

constexpr char kCommunity[] = "public";
constexpr long kRequestId = 123;
// 41 octets, which make the reply 81.
constexpr std::string_view kDescription = "Linux agent1 6.1.0-18-amd64 #1 SMP x86_64";
// 1.3.6.1.2.1.1.1.0 as libsnmp takes an identifier: its arcs.
const oid kSysDescr0Arcs[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
// More than the request needs, so libsnmp never grows it.
constexpr std::size_t kLibsnmpBufferSize = 256;

// Keeps the compiler from dropping a result that nothing reads.
template <typename Value>
void keep(const Value& value) {
    __asm__ __volatile__("" : : "r,m"(value) : "memory");
}

// ---- Quarlin --------------------------------------------------------------

class QuarlinSide {
public:
    QuarlinSide(const Octets& reply)
        : request_(quarlin::test::buildToolRequest(kCommunity)),
          buffer_(new std::uint8_t[request_->encodedSize()]()),
          reply_(reply) {}

    // The request's octets, for the check before timing.
    Octets encoded() {
        encode();
        return Octets(buffer_.get(), buffer_.get() + request_->encodedSize());
    }

    void encode() {
        const std::uint32_t size = request_->encodedSize();
        keep(size);
        std::uint8_t* cursor = buffer_.get();
        request_->encode(cursor);
        keep(buffer_[0]);
    }

    // As the tool and its transport do it: build, size, a zeroed buffer of
    // exactly that size, encode, release it all.
    static void createAndEncode() {
        const std::unique_ptr<quarlin::snmp::SnmpMessage> request = quarlin::test::buildToolRequest(kCommunity);
        const std::uint32_t size = request->encodedSize();
        const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]());
        std::uint8_t* cursor = buffer.get();
        request->encode(cursor);
        keep(buffer[0]);
    }

    // The description, for the check before timing.
    std::string description() const {
        const std::unique_ptr<quarlin::snmp::SnmpMessage> message = decode();
        return message ? message->getVarBindValue(1) : "";
    }

    void parse() const {
        const std::unique_ptr<quarlin::snmp::SnmpMessage> message = decode();
        const char* text = message->getVarBindValue(1);
        keep(text);
    }

private:
    std::unique_ptr<quarlin::snmp::SnmpMessage> decode() const {
        quarlin::snmp::MessageDecoder decoder(reply_.data(), static_cast<std::int32_t>(reply_.size()));
        return std::unique_ptr<quarlin::snmp::SnmpMessage>(decoder.release());
    }

    std::unique_ptr<quarlin::snmp::SnmpMessage> request_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    const Octets& reply_;
};

// ---- libsnmp --------------------------------------------------------------

// snmp_build writes the message backwards from the end of the buffer (Debian
// builds it with reverse encoding), or forwards from its start; offset is
// the message's length either way.
Octets builtOctets(const u_char* buffer, std::size_t size, std::size_t length) {
    const u_char* end = buffer + size;
    const u_char* start = buffer[0] == 0x30 ? buffer : end - length;
    return Octets(start, start + length);
}

class LibsnmpSide {
public:
    explicit LibsnmpSide(const Octets& reply) : reply_(reply) {
        snmp_sess_init(&session_);
        session_.version = SNMP_VERSION_1;
        session_.community = reinterpret_cast<u_char*>(const_cast<char*>(kCommunity));
        session_.community_len = std::strlen(kCommunity);
        request_ = newRequest();
        buffer_ = static_cast<u_char*>(std::malloc(kLibsnmpBufferSize));
    }
    ~LibsnmpSide() {
        snmp_free_pdu(request_);
        std::free(buffer_);
    }
    LibsnmpSide(const LibsnmpSide&) = delete;
    LibsnmpSide& operator=(const LibsnmpSide&) = delete;

    // The request's octets, for the check before timing; empty on failure.
    Octets encoded() {
        std::size_t size = kLibsnmpBufferSize;
        std::size_t length = 0;
        if (snmp_build(&buffer_, &size, &length, &session_, request_) != 0) {
            return {};
        }
        return builtOctets(buffer_, size, length);
    }

    void encode() {
        std::size_t size = kLibsnmpBufferSize;
        std::size_t length = 0;
        snmp_build(&buffer_, &size, &length, &session_, request_);
        keep(buffer_[0]);
    }

    // The session's community is copied into the request by snmp_build, as
    // snmp_send does; the identifier is given as its arcs, no text to read.
    void createAndEncode() {
        netsnmp_pdu* request = newRequest();
        std::size_t size = kLibsnmpBufferSize;
        std::size_t length = 0;
        auto* buffer = static_cast<u_char*>(std::malloc(size));
        snmp_build(&buffer, &size, &length, &session_, request);
        keep(buffer[0]);
        std::free(buffer);
        snmp_free_pdu(request);
    }

    std::string description() {
        netsnmp_pdu* message = decode();
        std::string text;
        if (message != nullptr && message->variables != nullptr && message->variables->val.string != nullptr) {
            text.assign(reinterpret_cast<const char*>(message->variables->val.string), message->variables->val_len);
        }
        snmp_free_pdu(message);
        return text;
    }

    // The description is read where libsnmp keeps it, as octets and a count.
    void parse() {
        netsnmp_pdu* message = decode();
        keep(message->variables->val.string);
        keep(message->variables->val_len);
        snmp_free_pdu(message);
    }

private:
    netsnmp_pdu* newRequest() {
        netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GET);
        request->version = SNMP_VERSION_1;
        request->reqid = kRequestId;
        snmp_add_null_var(request, kSysDescr0Arcs, sizeof kSysDescr0Arcs / sizeof kSysDescr0Arcs[0]);
        return request;
    }

    // A message as libsnmp's receive path makes one: zeroed, then parsed.
    netsnmp_pdu* decode() {
        auto* message = static_cast<netsnmp_pdu*>(std::calloc(1, sizeof(netsnmp_pdu)));
        if (snmp_parse(nullptr, &session_, message, const_cast<u_char*>(reply_.data()), reply_.size()) != 0) {
            snmp_free_pdu(message);
            return nullptr;
        }
        return message;
    }

    netsnmp_session session_{};
    netsnmp_pdu* request_ = nullptr;
    u_char* buffer_ = nullptr;
    const Octets& reply_;
};

// ---- Rounds ---------------------------------------------------------------

using Clock = std::chrono::steady_clock;

template <typename Body>
double secondsFor(std::uint64_t iterations, Body& body) {
    const Clock::time_point start = Clock::now();
    for (std::uint64_t i = 0; i < iterations; ++i) {
        body();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Iterations that take about batchSeconds.
template <typename Body>
std::uint64_t calibrate(Body& body, double batchSeconds) {
    std::uint64_t iterations = 1;
    for (;;) {
        const double seconds = secondsFor(iterations, body);
        if (seconds >= batchSeconds / 4) {
            return std::max<std::uint64_t>(
                1, static_cast<std::uint64_t>(static_cast<double>(iterations) * batchSeconds / seconds));
        }
        iterations *= 4;
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Options {
    int rounds = 15;
    int batchMilliseconds = 40;
};

template <typename Ours, typename Theirs>
void compare(const char* name, Ours ours, Theirs theirs, const Options& options) {
    const double batchSeconds = options.batchMilliseconds / 1000.0;
    const std::uint64_t ourIterations = calibrate(ours, batchSeconds);
    const std::uint64_t theirIterations = calibrate(theirs, batchSeconds);
    std::vector<double> ourRates;
    std::vector<double> theirRates;
    std::vector<double> ratios;
    for (int round = 0; round < options.rounds; ++round) {
        const double ourRate = static_cast<double>(ourIterations) / secondsFor(ourIterations, ours);
        const double theirRate = static_cast<double>(theirIterations) / secondsFor(theirIterations, theirs);
        ourRates.push_back(ourRate);
        theirRates.push_back(theirRate);
        ratios.push_back(ourRate / theirRate);
    }
    std::printf("%-14s %14.0f %14.0f %9.2fx   %.2f to %.2f\n", name, median(ourRates), median(theirRates),
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::fflush(stdout);
}

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        int* target = nullptr;
        std::string_view number;
        if (argument.substr(0, 9) == "--rounds=") {
            target = &options.rounds;
            number = argument.substr(9);
        } else if (argument.substr(0, 11) == "--batch-ms=") {
            target = &options.batchMilliseconds;
            number = argument.substr(11);
        } else {
            return false;
        }
        const int value = std::atoi(std::string(number).c_str());
        if (value <= 0) {
            return false;
        }
        *target = value;
    }
    return true;
}

bool same(const char* what, const Octets& ours, const Octets& theirs, const Octets& expected) {
    if (ours == expected && theirs == expected) {
        return true;
    }
    std::fprintf(stderr, "%s: Quarlin %s, libsnmp %s, expected %s\n", what, quarlin::test::toHex(ours).c_str(),
                 quarlin::test::toHex(theirs).c_str(), quarlin::test::toHex(expected).c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--rounds=N] [--batch-ms=N]\n", argv[0]);
        return 2;
    }

    const Octets reply = quarlin::test::sysDescrResponse(kDescription);
    QuarlinSide ours(reply);
    LibsnmpSide theirs(reply);

    // Both do the same work, or the figures mean nothing.
    const Octets request = quarlin::test::toolRequestOctets(kCommunity);
    const Octets description(kDescription.begin(), kDescription.end());
    const std::string ourText = ours.description();
    const std::string theirText = theirs.description();
    if (request.size() != 40 || reply.size() != 81) {
        std::fprintf(stderr, "the request has %zu octets, the reply %zu: 40 and 81 expected\n", request.size(),
                     reply.size());
        return 1;
    }
    if (!same("request", ours.encoded(), theirs.encoded(), request) ||
        !same("description", Octets(ourText.begin(), ourText.end()), Octets(theirText.begin(), theirText.end()),
              description)) {
        return 1;
    }

    std::printf("Quarlin against libsnmp %s: %d alternating rounds of %d ms per library\n", netsnmp_get_version(),
                options.rounds, options.batchMilliseconds);
    std::printf("%-14s %14s %14s %10s   %s\n", "operation", "Quarlin ops/s", "libsnmp ops/s", "ratio",
                "range of rounds");
    compare(
        "encode", [&ours] { ours.encode(); }, [&theirs] { theirs.encode(); }, options);
    compare(
        "create+encode", [] { QuarlinSide::createAndEncode(); }, [&theirs] { theirs.createAndEncode(); }, options);
    compare(
        "parse", [&ours] { ours.parse(); }, [&theirs] { theirs.parse(); }, options);
    return 0;
}

// Writes the seed corpora of the fuzz targets from the test fixtures:
// well-formed messages of every PDU type and the irregular datagrams the
// decoder must take in its stride (corpus/decoder), and a few texts for the
// value constructors (corpus/text).
//
//   make_fuzz_seeds CORPUS_FOLDER          writes the seeds, replacing each seed
//                                          file of the same name
//   make_fuzz_seeds --check CORPUS_FOLDER  writes nothing; ends with status 1
//                                          and names every seed that is missing
//                                          or differs
//
// Run it on fuzz/corpus after changing a seed or a fixture it uses, e.g.
// build/fuzz/make_fuzz_seeds fuzz/corpus. Other files in the corpus folders
// (inputs that fuzzing found) are left as they are. The test
// fuzz_corpus.seeds_are_current runs the check.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/Octets.h"

namespace {

using quarlin::test::concat;
using quarlin::test::hex;
using quarlin::test::Octets;
using quarlin::test::octetsOf;
using quarlin::test::tlv;

struct Seed {
    const char* folder;  // decoder or text
    std::string name;
    Octets octets;
};

// The parts of a message, written as the decoder seeds need them.
const Octets kSysDescr0 = hex("06 08 2B 06 01 02 01 01 01 00");
const Octets kSysUpTime0 = hex("06 08 2B 06 01 02 01 01 03 00");
const Octets kSnmpTrapOid0 = hex("06 0A 2B 06 01 06 03 01 01 04 01 00");
const Octets kVersion1 = hex("02 01 00");
const Octets kVersion2c = hex("02 01 01");
const Octets kPublic = tlv(0x04, octetsOf("public"));
// request-id 123, error-status 0, error-index 0
const Octets kRequestFields = hex("02 01 7B 02 01 00 02 01 00");

Octets sequence(const Octets& contents) { return tlv(0x30, contents); }

// A PDU: its fields, then the binding list around bindings.
Octets pdu(std::uint8_t type, const Octets& fields, const Octets& bindings) {
    return tlv(type, concat({fields, sequence(bindings)}));
}

// sysDescr.0 without a value, as a request names it.
Octets requestBinding() { return sequence(concat({kSysDescr0, hex("05 00")})); }

// Bindings of every value type the decoder knows, under short names.
Octets mixedBindings() {
    const Octets bindings[] = {
        sequence(hex("06 03 2B 06 01 02 01 2A")),
        sequence(concat({hex("06 03 2B 06 02"), tlv(0x04, octetsOf("a\ttab"))})),
        sequence(concat({hex("06 03 2B 06 03"), tlv(0x04, hex("00 FF 10"))})),
        sequence(hex("06 03 2B 06 04 06 04 2B 06 01 04")),
        sequence(hex("06 03 2B 06 05 40 04 0A 00 00 01")),
        sequence(hex("06 03 2B 06 06 41 05 00 FF FF FF FF")),
        sequence(hex("06 03 2B 06 07 42 02 01 00")),
        sequence(hex("06 03 2B 06 08 43 03 01 86 A0")),
        sequence(hex("06 03 2B 06 09 46 09 00 FF FF FF FF FF FF FF FF")),
        sequence(hex("06 03 2B 06 0A 44 02 41 42")),
        sequence(hex("06 03 2B 06 0B 02 01 80")),
    };
    Octets all;
    for (const Octets& binding : bindings) all.insert(all.end(), binding.begin(), binding.end());
    return all;
}

// sysUpTime.0 and snmpTrapOID.0, as a notification carries them first.
Octets notificationBindings() {
    return concat({sequence(concat({kSysUpTime0, hex("43 02 01 F4")})),
                   sequence(concat({kSnmpTrapOid0, tlv(0x06, hex("2B 06 01 06 03 01 01 05 01"))}))});
}

std::vector<Seed> decoderSeeds() {
    const std::string description = "Router model 7 software 12.4(3) release 9";
    quarlin::test::Response errorReply;
    errorReply.errorStatus = 2;
    errorReply.errorIndex = 1;
    quarlin::test::Response version2c;
    version2c.version = 1;
    const Octets descriptionBinding = quarlin::test::sysDescrBinding(description);
    // A success reply to the tool's request, less its outer sequence.
    const Octets responseBody = concat({kVersion1, kPublic, pdu(0xA2, kRequestFields, requestBinding())});
    const Octets response = sequence(responseBody);

    Octets notSequence = response;
    notSequence[0] = 0x31;

    std::vector<Seed> seeds = {
        // Well-formed messages of every PDU type.
        {"decoder", "get-request", quarlin::test::toolRequestOctets("public")},
        {"decoder", "get-next-request",
         sequence(concat({kVersion1, kPublic, pdu(0xA1, kRequestFields, requestBinding())}))},
        {"decoder", "set-request",
         sequence(concat({kVersion1, kPublic, pdu(0xA3, kRequestFields, sequence(hex("06 03 2B 06 01 02 01 05")))}))},
        {"decoder", "get-response", quarlin::test::sysDescrResponse(description)},
        {"decoder", "get-response-error", quarlin::test::getResponse(errorReply, requestBinding())},
        {"decoder", "get-response-mixed", quarlin::test::getResponse(version2c, mixedBindings())},
        {"decoder", "trap-v1",
         sequence(concat({kVersion1, kPublic,
                          tlv(0xA4, concat({hex("06 05 2B 06 01 04 01 40 04 0A 00 00 01 02 01 06 02 01 01 43 01 64"),
                                            sequence(requestBinding())}))}))},
        {"decoder", "inform",
         sequence(concat({kVersion2c, kPublic, pdu(0xA6, kRequestFields, notificationBindings())}))},
        {"decoder", "trap-v2",
         sequence(concat({kVersion2c, kPublic, pdu(0xA7, kRequestFields, notificationBindings())}))},

        // Irregular datagrams.
        {"decoder", "first-octet-not-sequence", notSequence},
        {"decoder", "outer-length-too-large", concat({hex("30 7F"), responseBody})},
        {"decoder", "outer-length-negative", concat({hex("30 84 80 00 00 00"), responseBody})},
        // The outer length in the long form with a leading zero octet.
        {"decoder", "outer-length-long-form",
         concat({hex("30 82 00"), Octets{static_cast<std::uint8_t>(responseBody.size())}, responseBody})},
        {"decoder", "pdu-type-a5", sequence(concat({kVersion1, kPublic, pdu(0xA5, kRequestFields, requestBinding())}))},
        {"decoder", "empty-list", sequence(concat({kVersion1, kPublic, pdu(0xA2, kRequestFields, {})}))},
        {"decoder", "three-bindings",
         quarlin::test::getResponse({}, concat({requestBinding(), descriptionBinding, requestBinding()}))},
        // The list's stated length ends just after the name.
        {"decoder", "name-without-value",
         sequence(
             concat({kVersion1, kPublic, hex("A2 19"), kRequestFields, hex("30 0C 30 0C"), kSysDescr0, hex("05 00")}))},
        {"decoder", "integer-name", quarlin::test::getResponse({}, sequence(hex("02 01 05 04 01 41")))},
        {"decoder", "value-tags-69-70",
         quarlin::test::getResponse(version2c, concat({sequence(concat({kSysDescr0, hex("45 01 07")})),
                                                       sequence(concat({kSysDescr0, hex("46 02 01 00")}))}))},
        {"decoder", "long-form-lengths",
         concat({hex("30 81 2C 02 81 01 00 04 82 00 06"), octetsOf("public"),
                 hex("A2 81 1B 02 01 7B 02 01 00 02 01 00 30 81 0F 30 81 0C"), kSysDescr0, hex("05 00")})},
        {"decoder", "indefinite-length",
         sequence(concat(
             {kVersion1, kPublic, pdu(0xA2, kRequestFields, concat({hex("30 0C"), kSysDescr0, hex("04 80")}))}))},
        {"decoder", "field-tag-mismatch",
         sequence(concat({kVersion1, kPublic, pdu(0xA2, hex("04 01 07 02 01 05 02 01 00"), requestBinding())}))},
        {"decoder", "version-and-community-tags",
         sequence(concat({hex("0A 01 00 05 06"), octetsOf("public"), pdu(0xA2, kRequestFields, requestBinding())}))},
        {"decoder", "high-tag-identifier",
         sequence(concat({hex("9F 01 00"), kPublic, pdu(0xA2, kRequestFields, requestBinding())}))},
        // The list ends on the value's tag octet: the value is still read whole.
        {"decoder", "element-past-list-end",
         sequence(concat({kVersion1, kPublic, hex("A2 1D"), kRequestFields, hex("30 0D 30 10"), kSysDescr0,
                          hex("04 04"), octetsOf("test")}))},
        {"decoder", "truncated-response", Octets(response.begin(), response.begin() + 30)},
    };
    return seeds;
}

std::vector<Seed> textSeeds() {
    return {
        {"text", "oid", octetsOf("1.3.6.1.2.1.1.1.0")},
        {"text", "oid-large-arc", octetsOf("1.3.6.1.4.1.9999.0.4294967295")},
        {"text", "oid-odd-pieces", octetsOf("..1..3.-1.+7. 12x.")},
        {"text", "oid-first-arcs", octetsOf("2.999.1")},
        {"text", "address", octetsOf("10.0.0.1")},
        {"text", "address-odd", octetsOf("192.168.001.300.5")},
        {"text", "community", octetsOf("public")},
        {"text", "binary", octetsOf("a\tb\001\377")},
    };
}

bool readFile(const std::filesystem::path& path, Octets& octets) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    octets.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::filesystem::path& path, const Octets& octets) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    out.close();
    return !out.fail();
}

int usage() {
    std::fputs("usage: make_fuzz_seeds [--check] CORPUS_FOLDER\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) return usage();
    const std::filesystem::path corpus = argv[argc - 1];

    std::vector<Seed> seeds = decoderSeeds();
    for (Seed& seed : textSeeds()) seeds.push_back(std::move(seed));

    int problems = 0;
    for (const Seed& seed : seeds) {
        const std::filesystem::path folder = corpus / seed.folder;
        const std::filesystem::path file = folder / seed.name;
        if (check) {
            Octets present;
            if (!readFile(file, present)) {
                std::fprintf(stderr, "missing seed: %s\n", file.string().c_str());
                ++problems;
            } else if (present != seed.octets) {
                std::fprintf(stderr, "seed differs: %s\n  file:     %s\n  fixtures: %s\n", file.string().c_str(),
                             quarlin::test::toHex(present).c_str(), quarlin::test::toHex(seed.octets).c_str());
                ++problems;
            }
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !writeFile(file, seed.octets)) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            ++problems;
        }
    }
    if (check && problems > 0) {
        std::fprintf(stderr, "%d seed(s) not as the fixtures make them: run make_fuzz_seeds %s\n", problems,
                     corpus.string().c_str());
    }
    if (!check && problems == 0) {
        std::printf("%zu seeds written to %s\n", seeds.size(), corpus.string().c_str());
    }
    return problems == 0 ? 0 : 1;
}

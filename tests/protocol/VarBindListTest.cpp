/*
 * Tests how VarBind and VarBindList encode, chain and own their bindings. Table cases compare each
 * encoding, as hex text, against the expected octets; further tests walk the list's chain with
 * getHead and getNext. Bindings come from factory functions, so each case gets fresh objects that
 * the list or a unique_ptr then deletes. CountedValue increments a shared counter as it is
 * deleted, so tests can check how many names and values were destroyed. The last test passes
 * simply by surviving the destruction of a very long chain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/protocol/VarBindList.h>
#include <quarlin/snmp/values/NumericValues.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "tests/fixtures/Octets.h"
#include "tests/protocol/ProtocolTesting.h"

using quarlin::snmp::IntegerValue;
using quarlin::snmp::OctetStringValue;
using quarlin::snmp::OidValue;
using quarlin::snmp::VarBind;
using quarlin::snmp::VarBindList;
using quarlin::test::CountedValue;
using quarlin::test::encodeAdvancing;
using quarlin::test::hex;
using quarlin::test::toHex;

namespace {

constexpr char kSysDescr0[] = "1.3.6.1.2.1.1.1.0";
// Expected octets of toolBinding(): the name's OID followed by a NULL where the value is absent,
// as the first test case also checks.
const char* const kToolBinding = "30 0C 06 08 2B 06 01 02 01 01 01 00 05 00";

// The caller owns the returned binding; the name is set and the value left null, so the encoding
// carries a NULL in its place.
VarBind* toolBinding() { return new VarBind(new OidValue(kSysDescr0), nullptr); }

// A binding without a name whose string value makes it size octets long
// (size - 4 content octets; up to 130).
VarBind* bindingOfSize(std::size_t size) {
    // Example: size 100 gives 96 'x' octets, plus 2 header octets for the string and 2 for the
    // binding's sequence, since a binding without a name encodes nothing for it.
    return new VarBind(nullptr, new OctetStringValue(std::string(size - 4, 'x').c_str()));
}

std::string encodingOf(const VarBind& binding) {
    // Gives encode a cursor in a buffer of encodedSize() octets and returns the octets as hex
    // text, comparable with toHex(hex(expected)).
    return toHex(encodeAdvancing([&](std::uint8_t*& c) { binding.encode(c); }, binding.encodedSize()));
}

std::string encodingOf(const VarBindList& list) {
    return toHex(encodeAdvancing([&](std::uint8_t*& c) { list.encode(c); }, list.encodedSize()));
}

TEST(VarBind, EncodesNameAndValueOrNullInPlaceOfTheValue) {
    struct Case {
        const char* name;
        std::function<VarBind*()> make;
        const char* expected;
    };
    // Each case holds a factory rather than a binding, so every iteration builds its own binding
    // and deletes it through the unique_ptr below.
    const Case cases[] = {
        {"the tool's binding: name, no value", toolBinding, kToolBinding},
        {"neither name nor value", [] { return new VarBind(); }, "30 02 05 00"},
        {"name and value", [] { return new VarBind(new OidValue("1.3"), new IntegerValue(-200)); },
         "30 07 06 01 2B 02 02 FF 38"},
        {"value without a name", [] { return new VarBind(nullptr, new IntegerValue(5)); }, "30 03 02 01 05"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<VarBind> binding(c.make());
        EXPECT_EQ(encodingOf(*binding), toHex(hex(c.expected))) << c.name;
    }
}

TEST(VarBindList, EncodesItsBindingsInOneSequenceWithTheSizeRule) {
    struct Case {
        const char* name;
        std::vector<std::function<VarBind*()>> bindings;
        const char* expectedStart;
        std::uint32_t expectedSize;
    };
    // Sizes include the list's own header: the tool's binding is 14 octets, plus 30 0E makes 16;
    // bindings of 100 and 26 octets give 126 content octets, still the short form, 128 in all; one
    // binding of 127 content octets needs the long form 81 7F, three header octets, 130.
    const Case cases[] = {
        {"empty", {}, "30 00", 2},
        {"the tool's binding", {toolBinding}, "30 0E 30 0C 06 08 2B 06 01 02 01 01 01 00 05 00", 16},
        {"bindings of 126 octets",
         {[] { return bindingOfSize(100); }, [] { return bindingOfSize(26); }},
         "30 7E 30",
         128},
        {"bindings of 127 octets: long form", {[] { return bindingOfSize(127); }}, "30 81 7F 30 7D", 130},
    };
    for (const Case& c : cases) {
        VarBindList list;
        for (const auto& make : c.bindings) {
            list.append(make());
        }
        EXPECT_EQ(list.encodedSize(), c.expectedSize) << c.name;
        const std::string encoding = encodingOf(list);
        const std::string start = toHex(hex(c.expectedStart));
        // Only the start is compared, since the long bindings' remaining octets are filler.
        EXPECT_EQ(encoding.substr(0, start.size()), start) << c.name;
    }
}

std::vector<std::string> valueTexts(const VarBindList& list) {
    std::vector<std::string> texts;
    // Every binding must have a value, since getValue() is dereferenced without a check.
    for (const VarBind* binding = list.getHead(); binding != nullptr; binding = binding->getNext()) {
        texts.emplace_back(binding->getValue()->toText());
    }
    return texts;
}

VarBind* bindingWithValue(std::int32_t number) { return new VarBind(nullptr, new IntegerValue(number)); }

TEST(VarBindList, AppendsAWholeChainAfterTheLastBinding) {
    VarBindList list;
    list.append(bindingWithValue(1));
    VarBind* chain = bindingWithValue(2);
    // setNext links a second binding, so one append below adds a two-binding chain.
    chain->setNext(bindingWithValue(3));

    list.append(chain);
    // Appending null leaves the list unchanged, as the expected texts show.
    list.append(nullptr);

    EXPECT_EQ(valueTexts(list), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(VarBindList, SetHeadHandsTheFormerChainToTheCallerWithoutDeletingIt) {
    int deletions = 0;
    VarBindList list;
    list.append(new VarBind(new CountedValue(deletions), new CountedValue(deletions)));
    list.append(new VarBind(new CountedValue(deletions), nullptr));

    // setHead returns the former chain; afterwards the list encodes as an empty sequence of 2
    // octets and nothing has been deleted, so the caller owns both bindings.
    VarBind* former = list.setHead(nullptr);

    EXPECT_EQ(list.getHead(), nullptr);
    EXPECT_EQ(list.encodedSize(), 2u);
    EXPECT_EQ(deletions, 0);
    ASSERT_NE(former, nullptr);
    ASSERT_NE(former->getNext(), nullptr);
    EXPECT_EQ(former->getNext()->getNext(), nullptr);

    VarBindList newOwner;
    newOwner.append(former);
    // Each of the two bindings encodes in 6 octets, under the 2-octet list header; newOwner
    // deletes the chain when it leaves scope.
    EXPECT_EQ(newOwner.encodedSize(), 2u + 6u + 6u);
}

TEST(VarBindList, DeletesEveryNameAndValueExactlyOnce) {
    int deletions = 0;
    {
        VarBindList list;
        for (int i = 0; i < 3; ++i) {
            list.append(new VarBind(new CountedValue(deletions), new CountedValue(deletions)));
        }
    }
    // Three bindings of a name and a value each make 6 deletions, counted after the list has left
    // scope.
    EXPECT_EQ(deletions, 6);
}

// Crash-only: nothing is asserted, the test passes when the process survives.
// A list that deleted its chain recursively, a call per binding, would
// overflow the stack here: a segmentation fault in the dev build, a
// stack-overflow report from AddressSanitizer in the sanitize build.
TEST(VarBindList, CrashOnlyDestroyingAVeryLongChainDoesNotRecursePerBinding) {
    // Built by hand: append walks the chain, and this many appends would take long.
    constexpr int kBindings = 300000;
    // The chain is linked with setNext and handed over in a single append, so the list owns all
    // 300000 bindings.
    VarBind* head = new VarBind();
    VarBind* last = head;
    for (int i = 1; i < kBindings; ++i) {
        last->setNext(new VarBind());
        last = last->getNext();
    }
    auto list = std::make_unique<VarBindList>();
    list->append(head);
    // reset destroys the list, and with it the whole chain, while the test is still running.
    list.reset();
}

}  // namespace

/*
 * Tests the octet-based values OctetStringValue, IpAddressValue and OpaqueValue. They cover each
 * value's encoding, where the length field grows, the cap on text length and how toText shows
 * octets. The central rule is OctetStringValue's: content shows as itself only when every octet is
 * printable or a tab, line feed or carriage return, and otherwise the whole string shows as
 * lower-case hex. Values are built from text or decoded from a TLV with decodeTlv, and every
 * encoding is checked through encodeChecked.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <quarlin/snmp/values/IpAddressValue.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OpaqueValue.h>
#include "tests/fixtures/Octets.h"
#include "tests/values/ValueTesting.h"

using quarlin::snmp::SnmpValue;
using quarlin::test::concat;
using quarlin::test::decodeTlv;
using quarlin::test::encodeChecked;
using quarlin::test::hex;
using quarlin::test::Octets;
using quarlin::test::octetsOf;
using quarlin::test::toHex;

namespace {

template <typename Value>
std::unique_ptr<SnmpValue> fromText(const char* text) {
    return std::make_unique<Value>(text);
}

template <typename Value>
std::unique_ptr<SnmpValue> decoded(const char* tlv) {
    return decodeTlv<Value>(hex(tlv));
}

// Wraps the content in a TLV with tag 0x04 before decoding, so cases state only the content.
std::unique_ptr<quarlin::snmp::OctetStringValue> decodedString(const Octets& content) {
    return decodeTlv<quarlin::snmp::OctetStringValue>(quarlin::test::tlv(0x04, content));
}

TEST(OctetValues, EncodeAndShowAsTheirClassSays) {
    struct Case {
        const char* name;
        std::unique_ptr<SnmpValue> (*make)(const char*);
        const char* input;
        const char* encoding;
        std::string shown;
    };
    // Address text is read piece by piece like atoi: " -1" gives -1, kept as its low octet FF;
    // "+2" gives 2 and "3x" gives 3. A piece of 300 keeps its low octet 44, 0x2C, and the doubled
    // dot is expected to skip the empty piece. Decoded addresses keep their length and show every
    // octet. Opaque values re-encode under tag 0x44 whatever tag they were decoded from, and show
    // each control octet as a space.
    const Case cases[] = {
        {"string from text", fromText<quarlin::snmp::OctetStringValue>, "abc", "04 03 61 62 63", "abc"},
        {"string from empty text", fromText<quarlin::snmp::OctetStringValue>, "", "04 00", ""},
        {"string with 0xFF", decoded<quarlin::snmp::OctetStringValue>, "04 03 01 02 FF", "04 03 01 02 FF", "0102ff"},
        {"string with zero", decoded<quarlin::snmp::OctetStringValue>, "04 03 4A 4B 00", "04 03 4A 4B 00", "4a4b00"},
        {"string with tab and line ends", decoded<quarlin::snmp::OctetStringValue>, "04 05 41 09 42 0D 0A",
         "04 05 41 09 42 0D 0A", "A\tB\r\n"},
        {"string with DEL", decoded<quarlin::snmp::OctetStringValue>, "04 02 41 7F", "04 02 41 7F", "417f"},
        {"string with high octet last", decoded<quarlin::snmp::OctetStringValue>, "04 03 7E 20 80", "04 03 7E 20 80",
         "7e2080"},
        {"address", fromText<quarlin::snmp::IpAddressValue>, "192.168.1.10", "40 04 C0 A8 01 0A", "192.168.1.10"},
        {"address with doubled dot", fromText<quarlin::snmp::IpAddressValue>, "10..0.0.1", "40 04 0A 00 00 01",
         "10.0.0.1"},
        {"address piece above 255", fromText<quarlin::snmp::IpAddressValue>, "10.0.0.300", "40 04 0A 00 00 2C",
         "10.0.0.44"},
        {"address pieces like atoi", fromText<quarlin::snmp::IpAddressValue>, " -1.+2.3x.4", "40 04 FF 02 03 04",
         "255.2.3.4"},
        // Pieces after the fourth are ignored; missing pieces give 0.
        {"address with six pieces", fromText<quarlin::snmp::IpAddressValue>, "1.2.3.4.5.6", "40 04 01 02 03 04",
         "1.2.3.4"},
        {"address with two pieces", fromText<quarlin::snmp::IpAddressValue>, "10.1", "40 04 0A 01 00 00", "10.1.0.0"},
        {"address from empty text", fromText<quarlin::snmp::IpAddressValue>, "", "40 04 00 00 00 00", "0.0.0.0"},
        {"decoded six-octet address", decoded<quarlin::snmp::IpAddressValue>, "40 06 01 02 03 04 05 06",
         "40 06 01 02 03 04 05 06", "1.2.3.4.5.6"},
        {"decoded empty address", decoded<quarlin::snmp::IpAddressValue>, "40 00", "40 00", ""},
        {"opaque from NULL", decoded<quarlin::snmp::OpaqueValue>, "05 00", "44 00", ""},
        {"opaque from unknown tag", decoded<quarlin::snmp::OpaqueValue>, "A9 02 41 42", "44 02 41 42", "AB"},
        {"opaque with controls", decoded<quarlin::snmp::OpaqueValue>, "44 05 41 09 42 0A 00", "44 05 41 09 42 0A 00",
         "A B  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SnmpValue> value = c.make(c.input);
        EXPECT_EQ(toHex(encodeChecked(*value)), toHex(hex(c.encoding)));
        EXPECT_EQ(value->toText(), c.shown);
        // toText returns const char*, so EXPECT_EQ compares pointers here: repeated calls must
        // return the same buffer.
        EXPECT_EQ(value->toText(), value->toText());
    }
}

TEST(OctetValues, LengthFieldGrowsAt127Octets) {
    struct Case {
        const char* name;
        std::unique_ptr<SnmpValue> (*make)(const std::vector<std::uint8_t>&);
        std::uint8_t tag;
        std::size_t contentLength;
        const char* header;
    };
    // The lambdas capture nothing, so they convert to the Case's function pointer.
    const auto string = [](const std::vector<std::uint8_t>& tlv) -> std::unique_ptr<SnmpValue> {
        return decodeTlv<quarlin::snmp::OctetStringValue>(tlv);
    };
    const auto opaque = [](const std::vector<std::uint8_t>& tlv) -> std::unique_ptr<SnmpValue> {
        return decodeTlv<quarlin::snmp::OpaqueValue>(tlv);
    };
    // The long form starts at 127 content octets: 126 fits in one length octet, 7E, while 127
    // takes 81 7F and 65535 takes two length octets, 82 FF FF.
    const Case cases[] = {
        {"126-octet string", string, 0x04, 126, "04 7E"},
        {"127-octet string", string, 0x04, 127, "04 81 7F"},
        {"200-octet opaque", opaque, 0x44, 200, "44 81 C8"},
        {"65535-octet string", string, 0x04, 65535, "04 82 FF FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> tlv = hex(c.header);
        for (std::size_t i = 0; i < c.contentLength; ++i) {
            // Content cycles through a to z, so any cut or shift shows in the comparison.
            tlv.push_back(static_cast<std::uint8_t>('a' + i % 26));
        }
        const std::unique_ptr<SnmpValue> value = c.make(tlv);
        EXPECT_EQ(value->encodedSize(), tlv.size());
        // Decoding and re-encoding must give back the same octets, header included.
        EXPECT_EQ(encodeChecked(*value), tlv);
    }
}

TEST(OctetStringValue, TextLongerThanTheContentLengthCanHoldKeepsItsFirst65535Octets) {
    const std::string text = std::string(65535, 'x') + "yz";
    const quarlin::snmp::OctetStringValue value(text.c_str());
    EXPECT_EQ(value.getContentLength(), 65535);
    // 65535 content octets plus the tag, 82 and two length octets make 65539; the last two
    // characters of the text are dropped.
    EXPECT_EQ(encodeChecked(value).size(), 65535u + 4u);
    EXPECT_EQ(value.toText(), text.substr(0, 65535));
}

// Octets show as text only when every one is printable (0x20 to 0x7E), a tab,
// a line feed or a carriage return; one other octet anywhere turns the whole
// string into two lower-case hex digits per octet. The cases state the
// boundaries of that rule, each digit in both halves of an octet, and where in
// the string the octet stands (at the start and end of a description-sized
// string, and on either side of 16 and 32 octets, where a loop taking many
// octets at once turns to its next block or its tail).
TEST(OctetStringValue, ShowsAsTextOnlyWhenEveryOctetIsPrintableOrALineControl) {
    // count letters a, as octets and as the hex that shows them.
    const auto letters = [](std::size_t count) { return std::string(count, 'a'); };
    const auto lettersInHex = [](std::size_t count) {
        std::string text;
        // Each letter a is octet 0x61, so its hex form is 61.
        for (std::size_t i = 0; i < count; ++i) text += "61";
        return text;
    };
    struct Case {
        const char* name;
        Octets content;
        std::string shown;
    };
    const Case cases[] = {
        {"empty", {}, ""},
        {"NUL", hex("00"), "00"},
        {"backspace, below tab", hex("08"), "08"},
        {"tab", hex("09"), "\t"},
        {"line feed", hex("0A"), "\n"},
        {"vertical tab, between line feed and carriage return", hex("0B"), "0b"},
        {"form feed", hex("0C"), "0c"},
        {"carriage return", hex("0D"), "\r"},
        {"shift out, above carriage return", hex("0E"), "0e"},
        {"unit separator, below space", hex("1F"), "1f"},
        {"space, the first printable", hex("20"), " "},
        {"tilde, the last printable", hex("7E"), "~"},
        {"DEL, above tilde", hex("7F"), "7f"},
        {"0x80, the first with the high bit", hex("80"), "80"},
        {"tab with the high bit", hex("89"), "89"},
        {"line feed with the high bit", hex("8A"), "8a"},
        {"carriage return with the high bit", hex("8D"), "8d"},
        {"space with the high bit", hex("A0"), "a0"},
        {"tilde with the high bit", hex("FE"), "fe"},
        {"0xFF", hex("FF"), "ff"},
        {"every printable octet",
         octetsOf(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"),
         " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"},
        {"printable and line controls", hex("20 41 09 7E 0D 0A"), " A\t~\r\n"},
        {"every digit, high halves first", hex("01 23 45 67 89 AB CD EF"), "0123456789abcdef"},
        {"every digit, low halves first", hex("FE DC BA 98 76 54 32 10"), "fedcba9876543210"},
        {"hex keeps the printable octets' digits too", hex("41 00 7A"), "41007a"},
        {"non-text first of 41", concat({hex("00"), octetsOf(letters(40))}), "00" + lettersInHex(40)},
        {"non-text 18th of 41", concat({octetsOf(letters(17)), hex("1F"), octetsOf(letters(23))}),
         lettersInHex(17) + "1f" + lettersInHex(23)},
        {"non-text last of 41", concat({octetsOf(letters(40)), hex("FF")}), lettersInHex(40) + "ff"},
        {"non-text last of 16", concat({octetsOf(letters(15)), hex("7F")}), lettersInHex(15) + "7f"},
        {"non-text last of 17", concat({octetsOf(letters(16)), hex("7F")}), lettersInHex(16) + "7f"},
        {"non-text last of 32", concat({octetsOf(letters(31)), hex("80")}), lettersInHex(31) + "80"},
        {"non-text last of 33", concat({octetsOf(letters(32)), hex("80")}), lettersInHex(32) + "80"},
        {"printable 33", octetsOf(letters(33)), letters(33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<quarlin::snmp::OctetStringValue> value = decodedString(c.content);
        EXPECT_EQ(value->toText(), c.shown);
    }
}

// Every octet value, at the start, inside and at the end of a description-
// sized string, against the rule above written as its list of text octets:
// the text is the content itself, or the whole string in hex, whose pairs read
// back as the octets.
TEST(OctetStringValue, EveryOctetValueAnywhereShowsAsTextOrTurnsTheWholeStringToHex) {
    const std::size_t positions[] = {0, 7, 8, 15, 16, 17, 32, 33, 40};
    for (int octet = 0; octet < 256; ++octet) {
        // The rule restated as its set of text octets, checked against all 256 values.
        const bool showsAsText = (octet >= 0x20 && octet <= 0x7E) || octet == 0x09 || octet == 0x0A || octet == 0x0D;
        for (const std::size_t position : positions) {
            SCOPED_TRACE(testing::Message() << "octet " << octet << " at " << position);
            // A 41-letter string with a single octet replaced at each position in turn.
            Octets content(41, 'a');
            content[position] = static_cast<std::uint8_t>(octet);
            const std::unique_ptr<quarlin::snmp::OctetStringValue> value = decodedString(content);
            const std::string shown = value->toText();

            if (showsAsText) {
                EXPECT_EQ(shown, std::string(content.begin(), content.end()));
                continue;
            }
            // The hex form must have two digits per octet, lower case only, and each pair must
            // read back as its octet.
            ASSERT_EQ(shown.size(), 2 * content.size()) << shown;
            EXPECT_EQ(shown.find_first_not_of("0123456789abcdef"), std::string::npos) << shown;
            for (std::size_t i = 0; i < content.size(); ++i) {
                EXPECT_EQ(std::stoul(shown.substr(2 * i, 2), nullptr, 16), content[i])
                    << "pair " << i << " of " << shown;
            }
        }
    }
}

// Short contents are kept inside the value and longer ones apart; the text
// must be the whole content either way, and stay the same text.
TEST(OctetStringValue, PrintableTextIsTheWholeContentAtEveryLength) {
    // Lengths on either side of 8, 16, 24 and 32, and well past them, so whichever length moves
    // the content out of the value is crossed.
    const std::size_t lengths[] = {0, 1, 7, 8, 15, 16, 17, 22, 23, 24, 25, 31, 32, 33, 41, 300};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(testing::Message() << length << " octets");
        std::string content;
        for (std::size_t i = 0; i < length; ++i) {
            content += static_cast<char>('a' + i % 26);
        }
        const quarlin::snmp::OctetStringValue fromText(content.c_str());
        // The TLV always uses the long form 82 followed by the length's high and low octets (300
        // gives 82 01 2C), even for 0 octets, so decoding must accept a long-form length where a
        // short one would do.
        std::vector<std::uint8_t> tlv = {0x04, 0x82, static_cast<std::uint8_t>(length >> 8),
                                         static_cast<std::uint8_t>(length)};
        tlv.insert(tlv.end(), content.begin(), content.end());
        const std::unique_ptr<quarlin::snmp::OctetStringValue> decoded =
            decodeTlv<quarlin::snmp::OctetStringValue>(tlv);

        // The value built from text and the decoded one are checked alike through the SnmpValue
        // interface.
        const SnmpValue* const values[] = {&fromText, decoded.get()};
        for (const SnmpValue* value : values) {
            const char* text = value->toText();
            // content is a std::string, so this compares the text itself.
            EXPECT_EQ(text, content);
            // Both sides are const char*, so this compares pointers: the second toText must return
            // the same buffer as the first.
            EXPECT_EQ(value->toText(), text);
        }
    }
}

}  // namespace

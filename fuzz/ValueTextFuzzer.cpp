// Feeds arbitrary texts to the value classes built from text. Each value must
// give its text and fill a buffer of its computed size exactly; identifiers and
// addresses must decode back from their own encoding to the same text, and
// rebuilding them from that text must give the same encoding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <quarlin/snmp/ber/ReadCursor.h>
#include <quarlin/snmp/values/IpAddressValue.h>
#include <quarlin/snmp/values/OctetStringValue.h>
#include <quarlin/snmp/values/OidValue.h>
#include "tests/fixtures/GuardedEncoding.h"
#include "tests/fixtures/Octets.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The value's encoding, which must fill exactly encodedSize octets and move
// the cursor by that much.
quarlin::test::Octets encodeExactly(const quarlin::snmp::SnmpValue& value) {
    const std::uint32_t size = value.encodedSize();
    const quarlin::test::GuardedEncoding encoded =
        quarlin::test::encodeGuarded([&](std::uint8_t*& cursor) { value.encode(cursor); }, size);
    require(encoded.guardIntact && encoded.advance == static_cast<std::ptrdiff_t>(size));
    return encoded.octets;
}

bool sameEncoding(const quarlin::snmp::SnmpValue& a, const quarlin::snmp::SnmpValue& b) {
    return encodeExactly(a) == encodeExactly(b);
}

template <typename Value>
void checkRoundTrip(const char* text) {
    const Value value(text);
    const char* shown = value.toText();
    require(shown != nullptr);

    // The decode constructor starts after the tag octet.
    const quarlin::test::Octets encoding = encodeExactly(value);
    quarlin::snmp::ReadCursor cursor(encoding.data() + 1, encoding.size() - 1);
    const Value decoded(cursor);
    require(!cursor.failed() && cursor.remaining() == 0);
    require(std::strcmp(decoded.toText(), shown) == 0);

    require(sameEncoding(Value(shown), value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The constructors take a terminated text, here in a buffer of exactly the
    // input and its terminator, so ASan catches a read past it. NULs in the
    // input simply end the text early.
    std::unique_ptr<char[]> text(new char[size + 1]);
    if (size > 0) {
        std::memcpy(text.get(), data, size);
    }
    text[size] = '\0';

    checkRoundTrip<quarlin::snmp::OidValue>(text.get());
    checkRoundTrip<quarlin::snmp::IpAddressValue>(text.get());

    const quarlin::snmp::OctetStringValue octets(text.get());
    const std::size_t kept = std::min<std::size_t>(std::strlen(text.get()), std::numeric_limits<std::uint16_t>::max());
    require(octets.getContentLength() == kept);
    require(std::strlen(octets.toText()) >= kept);
    encodeExactly(octets);
    return 0;
}

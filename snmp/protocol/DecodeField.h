#pragma once

#include <cstdint>
#include <optional>

#include <quarlin/snmp/ber/ReadCursor.h>
#include "snmp/ber/BerPrimitives.h"

namespace quarlin::snmp {

// Reads one PDU field whose tag must be expectedTag and gives its value.
// Another tag gives nothing and leaves the cursor just after that tag octet
// (Kept on purpose (HACKING.md): the element's length and contents are not skipped).
// Data that ends early gives nothing too, and fails the cursor.
template <typename Value>
std::optional<Value> decodeField(ReadCursor& cursor, std::uint8_t expectedTag) {
    std::uint32_t tag = 0;
    readTagNumber(cursor, tag);
    std::optional<Value> field;
    if (tag == expectedTag) {
        field.emplace(cursor);
        if (cursor.failed()) {
            field.reset();
        }
    }
    return field;
}

}  // namespace quarlin::snmp

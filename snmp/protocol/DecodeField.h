#pragma once

#include <cstdint>
#include <optional>

#include <quarlin/snmp/ber/ReadCursor.h>
#include "snmp/ber/BerPrimitives.h"

namespace quarlin::snmp {

// Reads one PDU field whose tag must be expectedTag and gives its value.
// Another tag gives nothing and leaves the cursor just after that tag
// octet, without skipping the element's length and contents: peers have
// always been read this way, so the next field is read from there. Data
// that ends early gives nothing too, and fails the cursor.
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

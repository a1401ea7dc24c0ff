#include "snmp/ber/BerPrimitives.h"

namespace quarlin::snmp {

void writeLongLength(std::uint8_t*& cursor, std::uint32_t n) noexcept {
    // Through a copy of the cursor: an octet written through the cursor
    // itself could, for all the compiler knows, change the cursor.
    std::uint8_t* out = cursor;
    const std::uint32_t k = ber::significantOctets(n);
    *out++ = static_cast<std::uint8_t>(ber::kLongFormFlag + k);
    for (std::uint32_t i = k; i > 0; --i) {
        *out++ = static_cast<std::uint8_t>(n >> (8 * (i - 1)));
    }
    cursor = out;
}

}  // namespace quarlin::snmp

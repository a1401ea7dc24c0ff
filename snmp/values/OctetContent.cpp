/*
 * Copies content either inline or to the heap and always ends it with a zero octet, so the content
 * can also be read as a C string.
 */
#include <quarlin/snmp/values/SnmpValue.h>

#include "snmp/ber/BerPrimitives.h"

namespace quarlin::snmp {

void SnmpValue::OctetContent::assign(const std::uint8_t* octets, std::size_t count) {
    std::uint8_t* destination = inline_;
    // The test is strictly below because the closing zero needs one more octet: 23 octets fit
    // inline, and 24 go to the heap.
    if (count < kInlineCapacity) {
        // The old heap block is dropped so that data(), which prefers the heap, returns the new
        // inline content.
        heap_.reset();
    } else {
        heap_.reset(new std::uint8_t[count + 1]);
        destination = heap_.get();
    }
    copyOctets(destination, octets, count);
    destination[count] = 0;
}

}  // namespace quarlin::snmp

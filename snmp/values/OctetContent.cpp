#include <quarlin/snmp/values/SnmpValue.h>

#include <cstring>

namespace quarlin::snmp {

void SnmpValue::OctetContent::assign(const std::uint8_t* octets, std::size_t count) {
    std::uint8_t* destination = inline_;
    if (count <= kInlineCapacity) {
        heap_.reset();
    } else {
        heap_.reset(new std::uint8_t[count]);
        destination = heap_.get();
    }
    if (count > 0) {
        std::memcpy(destination, octets, count);
    }
}

}  // namespace quarlin::snmp

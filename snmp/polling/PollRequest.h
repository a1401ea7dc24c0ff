#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlin::snmp {

// The octets of one GetRequest: version, community, request-id and a binding
// with a NULL value for each object.
std::vector<std::uint8_t> encodePollRequest(std::int32_t version, const std::string& community, std::int32_t requestId,
                                            const std::vector<std::string>& objects);

}  // namespace quarlin::snmp

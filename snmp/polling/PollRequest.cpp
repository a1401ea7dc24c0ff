/*
 * Builds the GetRequest octets the poller sends. One message carries the version, community,
 * request-id and a binding for each object, and is encoded into a vector of exactly its size.
 */
#include "snmp/polling/PollRequest.h"

#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/protocol/SnmpMessage.h>
#include <quarlin/snmp/protocol/VarBind.h>
#include <quarlin/snmp/values/OidValue.h>

namespace quarlin::snmp {

std::vector<std::uint8_t> encodePollRequest(std::int32_t version, const std::string& community, std::int32_t requestId,
                                            const std::vector<std::string>& objects) {
    SnmpMessage request(kGetRequest, version);
    request.setCommunity(community.c_str());
    request.setRequestId(requestId);
    for (const std::string& object : objects) {
        request.addVarBind(new VarBind(new OidValue(object.c_str()), nullptr));
    }
    // The vector is sized by encodedSize before encode writes into it through the cursor.
    std::vector<std::uint8_t> octets(request.encodedSize());
    std::uint8_t* cursor = octets.data();
    request.encode(cursor);
    return octets;
}

}  // namespace quarlin::snmp

// The consumer project's own "snmp" library, next to Quarlin's quarlin_snmp:
// it uses both its own platform library and Quarlin's public headers.
#include "Snmp.h"

#include <quarlin/snmp/protocol/WellKnownOids.h>

#include "Platform.h"

namespace consumer {

const char* descriptionOid() { return platformName()[0] != '\0' ? quarlin::snmp::kSysDescr0 : ""; }

}  // namespace consumer

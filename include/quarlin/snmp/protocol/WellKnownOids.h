#pragma once

namespace quarlin::snmp {

// Object identifiers that the library and its tool name.
constexpr char kSysDescr0[] = "1.3.6.1.2.1.1.1.0";
constexpr char kSysUpTime0[] = "1.3.6.1.2.1.1.3.0";
constexpr char kSnmpTrapOid0[] = "1.3.6.1.6.3.1.1.4.1.0";
// The generic traps coldStart to egpNeighborLoss are this prefix and 1 to 6.
constexpr char kSnmpTrapsPrefix[] = "1.3.6.1.6.3.1.1.5.";

}  // namespace quarlin::snmp

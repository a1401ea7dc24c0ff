#pragma once

#include <string>

namespace quarlin::test {

// What quarlin prints, whole, for each outcome: the one place the tests spell
// the tool's texts, shared by the front end's unit tests (tests/app) and the
// tests that run the tool (tests/e2e, tests/interop). Written out here rather
// than taken from app/Version.h, so a change of the printed banner fails.

// The banner that opens the verbose and usage texts: its line, then an empty line.
inline const char kBanner[] = "Quarlin v1.0\n\n";

inline std::string verboseSuccess(const std::string& agent, const std::string& description) {
    return kBanner + ("Agent:\t" + agent + "\nDescription:\t" + description + "\n");
}

inline std::string verboseFailure(const std::string& agent) {
    return kBanner + ("Agent:\t" + agent + "\n\nERROR: Community string or SNMP error\n");
}

inline std::string oneLineSuccess(const std::string& agent, const std::string& description) {
    return agent + "," + description + "\n";
}

inline const char kOneLineFailure[] = "Error with community string\n";

// The usage text, with argument 0 as the usage line shows it (upper-cased).
inline std::string usage(const std::string& programShown) {
    return kBanner + ("  A program to use SNMP to fetch the system description of a device.\n"
                      "\n  Usage:\t" +
                      programShown +
                      " ipAddress community [-l]\n\n"
                      "  Arguments:\tipAddress = IP address of router (or DNS name)\n"
                      "\t\tcommunity = SNMP read/write community name on router\n"
                      "\t\t[-l] = Output resulting string on one line (logfile format)\n");
}

}  // namespace quarlin::test

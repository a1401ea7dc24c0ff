#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/Endpoint.h>

namespace quarlin::poll {

// One device of a list.
struct ListedDevice {
    // As listed: the line's first field, port included.
    std::string text;
    // The host alone, without brackets or port: a name or an address.
    std::string host;
    std::uint16_t port = 161;
    // For an address literal; a name is looked up.
    std::optional<snmp::Endpoint> address;
    // The line's own community; without one the default is asked.
    std::optional<std::string> community;
};

// What one line of a list holds.
struct ListLine {
    enum class Kind { Skipped, Device, Malformed };
    Kind kind = Kind::Skipped;
    ListedDevice device;
    // For Malformed: what is wrong, without file or line.
    std::string error;
};

// Reads one line, its line feed taken off (a carriage return left at its
// end is dropped here): the device, then optionally whitespace and a
// community. The device is a host name, an IPv4 address or an IPv6 address,
// then optionally :PORT (1 to 65535); an IPv6 address with a port goes in
// brackets, [2001:db8::1]:1161. Blank lines and lines whose first character
// other than a space or tab is # or ; are skipped.
ListLine parseListLine(const std::string& line);

// How the reading of lists went.
struct ListReading {
    std::size_t malformedLines = 0;
    // Set when a list could not be read; what to tell, one line.
    std::string failure;
};

// The name under which standard input's malformed lines are reported.
extern const char kStandardInputName[];

// Reads the lists in order, the file "-" being standard input, and adds their
// devices to devices. Each malformed line is reported on errors as
// "LIST:LINE: message" and skipped. Stops at the first list that cannot be
// read. No lists at all reads standard input.
ListReading readLists(const std::vector<std::string>& lists, std::FILE* standardInput, std::FILE* errors,
                      std::vector<ListedDevice>& devices);

}  // namespace quarlin::poll

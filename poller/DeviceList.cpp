/*
 * Reads device lists into a vector of ListedDevice. readLists takes each list in order, reads its
 * whole content from a file or standard input, and hands it to readLines, which splits it at line
 * feeds and passes each line to parseListLine. parseListLine skips blank and comment lines, splits
 * a line into fields and lets readDevice separate host and port. From brackets, colons and digits,
 * readDevice decides whether the host is an IPv6 address, an IPv4 address or a name. Devices are
 * appended to the caller's vector, malformed lines are reported and counted, and the first
 * unreadable list ends the reading.
 */
#include "poller/DeviceList.h"

#include <cerrno>
#include <cstring>

namespace quarlin::poll {

// Reported as the LIST for standard input, and left unquoted in a read failure where a file's name
// is quoted.
const char kStandardInputName[] = "(standard input)";

namespace {

// isHostName refuses any longer text.
constexpr std::size_t kLongestHostName = 253;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Only space and tab separate fields; any other control character makes the line malformed.
bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// Tab is left out because it separates fields; DEL counts as a control character.
bool isControl(char c) noexcept {
    const auto octet = static_cast<unsigned char>(c);
    return (octet < 0x20 && c != '\t') || octet == 0x7F;
}

// Runs of blanks separate fields, and blanks at either end give no empty field: " a\t  b " gives
// {"a", "b"}.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Decimal digits, 1 to 65535.
std::optional<std::uint16_t> portOf(const std::string& text) {
    // The five-character limit keeps value far from overflow. Leading zeros pass, so "0161" is
    // 161, while "0" and "70000" fail the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Only the characters are checked, not how labels are formed, so "-a..b" passes.
bool isHostName(const std::string& text) {
    if (text.empty() || text.size() > kLongestHostName) return false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '.' && c != '_') return false;
    }
    return true;
}

bool onlyDigitsAndDots(const std::string& text) {
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return true;
}

// A parsed address of any other family is refused, so a bracketed or colon-bearing host can only
// yield IPv6.
std::optional<snmp::Endpoint> ipv6Of(const std::string& text, std::uint16_t port) {
    std::optional<snmp::Endpoint> address = snmp::parseAddress(text.c_str(), port);
    if (address && address->family != snmp::Endpoint::Family::Ipv6) return std::nullopt;
    return address;
}

ListLine malformed(std::string error) {
    ListLine line;
    line.kind = ListLine::Kind::Malformed;
    line.error = std::move(error);
    return line;
}

std::string badPort(const std::string& text) { return "bad port '" + text + "': give 1 to 65535"; }

// The device field: fills device, or gives what is wrong.
std::string readDevice(const std::string& field, ListedDevice& device) {
    device.text = field;
    std::string portText;
    bool hasPort = false;
    // The host is what lies between '[' and the first ']', and only ":PORT" may follow:
    // "[2001:db8::1]:1161" gives host "2001:db8::1" and port text "1161".
    if (field[0] == '[') {
        const std::size_t close = field.find(']');
        if (close == std::string::npos) return "missing ']' after '" + field + "'";
        device.host = field.substr(1, close - 1);
        const std::string after = field.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return "unexpected '" + after + "' after ']': give :PORT or nothing";
            hasPort = true;
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = field.find(':');
        // Exactly one colon means HOST:PORT. Two or more colons without brackets leave the whole
        // field as host, so "2001:db8::1" is an IPv6 address on the default port.
        const bool oneColon = colon != std::string::npos && field.find(':', colon + 1) == std::string::npos;
        if (oneColon) {
            device.host = field.substr(0, colon);
            hasPort = true;
            portText = field.substr(colon + 1);
            if (device.host.empty()) return "no host before ':" + portText + "'";
        } else {
            device.host = field;
        }
    }
    // Without a port the default from ListedDevice stays; the port is settled before parsing so
    // the address carries it.
    if (hasPort) {
        const std::optional<std::uint16_t> port = portOf(portText);
        if (!port) return badPort(portText);
        device.port = *port;
    }

    // A colon left in the host can only come from brackets or from two or more colons, so it is
    // read as IPv6.
    if (field[0] == '[' || device.host.find(':') != std::string::npos) {
        device.address = ipv6Of(device.host, device.port);
        if (!device.address) return "'" + device.host + "' is not an IPv6 address";
        return {};
    }
    if (onlyDigitsAndDots(device.host)) {
        device.address = snmp::parseAddress(device.host.c_str(), device.port);
        if (!device.address) return "'" + device.host + "' is not an IPv4 address";
        return {};
    }
    if (!isHostName(device.host)) return "'" + device.host + "' is not a host name or an address";
    return {};
}

// One whole list: its lines, each as parseListLine reads it.
std::size_t readLines(const std::string& content, const std::string& source, std::FILE* errors,
                      std::vector<ListedDevice>& devices) {
    std::size_t malformedLines = 0;
    std::size_t number = 0;
    // kByteOrderMark is skipped only at the start of each list's content.
    std::size_t start = content.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    // A last line without a line feed is still read, and a final line feed adds no empty line
    // because start then equals the size.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        // Skipped lines are counted too, so a reported number is the line's place in the list.
        ++number;
        const ListLine line = parseListLine(content.substr(start, end - start));
        start = end + 1;
        if (line.kind == ListLine::Kind::Device) {
            devices.push_back(line.device);
        } else if (line.kind == ListLine::Kind::Malformed) {
            ++malformedLines;
            // For example "hosts:3: bad port '0': give 1 to 65535".
            std::fprintf(errors, "%s:%zu: %s\n", source.c_str(), number, line.error.c_str());
        }
    }
    return malformedLines;
}

// The whole content of in; false when reading failed.
bool readAll(std::FILE* in, std::string& content) {
    char chunk[65536];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) content.append(chunk, count);
    // ferror decides the result, so content read before an error stays appended but the read still
    // fails.
    return std::ferror(in) == 0;
}

}  // namespace

ListLine parseListLine(const std::string& text) {
    std::string line = text;
    // One trailing carriage return is dropped so lines ending in CR LF read alike; any other
    // carriage return is caught as a control character below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // Comments are recognised before control characters are checked, so a comment holding one is
    // skipped, not malformed.
    if (first == line.size() || line[first] == '#' || line[first] == ';') return ListLine{};
    for (const char c : line) {
        if (isControl(c)) return malformed("a control character in the line");
    }
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() > 2) return malformed("more than two fields: give a device and optionally its community");
    ListLine result;
    result.kind = ListLine::Kind::Device;
    // fields[0] exists because a non-blank character was found above.
    std::string error = readDevice(fields[0], result.device);
    if (!error.empty()) return malformed(std::move(error));
    // The community is taken as written, without checks.
    if (fields.size() == 2) result.device.community = fields[1];
    return result;
}

ListReading readLists(const std::vector<std::string>& lists, std::FILE* standardInput, std::FILE* errors,
                      std::vector<ListedDevice>& devices) {
    static const std::vector<std::string> kStandardInputOnly{"-"};
    ListReading reading;
    // An empty list of lists reads standard input once, as if "-" were given.
    for (const std::string& list : lists.empty() ? kStandardInputOnly : lists) {
        const bool isStandardInput = list == "-";
        std::string content;
        bool read = false;
        int error = 0;
        // errno is cleared first so a failure that sets none leaves error 0 and reports "read
        // error"; it is saved right after readAll, before fclose can change it.
        errno = 0;
        if (isStandardInput) {
            read = readAll(standardInput, content);
            error = errno;
        } else {
            std::FILE* file = std::fopen(list.c_str(), "rb");
            if (file != nullptr) {
                read = readAll(file, content);
                error = errno;
                std::fclose(file);
            } else {
                error = errno;
            }
        }
        const std::string source = isStandardInput ? kStandardInputName : list;
        if (!read) {
            reading.failure = "cannot read " + (isStandardInput ? source : "'" + source + "'") + ": " +
                              (error != 0 ? std::strerror(error) : "read error");
            // Devices from lists read before stay in devices.
            return reading;
        }
        // Counts add up over all lists.
        reading.malformedLines += readLines(content, source, errors, devices);
    }
    return reading;
}

}  // namespace quarlin::poll

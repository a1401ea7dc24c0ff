/*
 * Turns one device's poll result into one output line, in CSV or in the lines form, and writes the
 * CSV header and the endpoint and field text those lines use. recordText picks csvRecord or
 * linesRecord by format. Both build the line from the status, the error-status name (for
 * AgentError only) and the values, and end it with a line feed. csvRecord passes every free-text
 * field through csvField. linesRecord writes the device and the values unquoted.
 */
#include "poller/ResultForms.h"

#include <cstdint>

namespace quarlin::poll {

const char kFailureText[] = "Error with community string";

namespace {

constexpr std::uint16_t kAgentPort = 161;
// Characters of the device that the single tool's one-line form shows.
constexpr std::size_t kAgentTextLength = 29;

// These are the statuses where a datagram came back from the agent. In CSV, only they get a
// reply-from address and a round trip.
bool isReply(snmp::PollStatus status) noexcept {
    return status == snmp::PollStatus::Answered || status == snmp::PollStatus::AgentError ||
           status == snmp::PollStatus::BadReply;
}

std::string errorText(const snmp::PollResult& result) {
    // Empty for every status but AgentError, so csvRecord can append it as it is and linesRecord
    // can test it for emptiness.
    if (result.status != snmp::PollStatus::AgentError) return {};
    const char* name = snmp::errorStatusName(result.errorStatus);
    // When errorStatusName has no name (null), the error-status is written as its decimal number.
    return name != nullptr ? name : std::to_string(result.errorStatus);
}

// Microseconds as milliseconds with three decimals: "12.345".
std::string millisecondsText(std::int64_t microseconds) {
    if (microseconds < 0) microseconds = 0;
    // The fraction gets its three digits by adding 1000 and dropping the leading 1: 12045 µs gives
    // "12" + "." + "1045".substr(1) = "12.045".
    return std::to_string(microseconds / 1000) + "." + std::to_string(1000 + microseconds % 1000).substr(1);
}

std::string csvRecord(const std::string& device, const std::optional<snmp::Endpoint>& asked,
                      const snmp::PollResult& result, std::size_t objectCount) {
    const bool reply = isReply(result.status);
    std::string line = csvField(device);
    line += ',';
    line += asked ? csvField(endpointText(*asked)) : std::string();
    line += ',';
    line += snmp::statusName(result.status);
    line += ',';
    line += errorText(result);
    line += ',';
    // The reply-from column is filled only when the reply came from an endpoint other than the one
    // asked; otherwise it stays empty.
    if (reply && result.fromOtherEndpoint) line += csvField(endpointText(result.replyFrom));
    line += ',';
    if (reply) line += millisecondsText(result.roundTrip.count());
    const bool answered = result.status == snmp::PollStatus::Answered;
    // Exactly objectCount value columns are written whatever result.values holds, so each record
    // has as many fields as the header. Extra values are dropped and missing ones are left empty.
    for (std::size_t i = 0; i < objectCount; ++i) {
        line += ',';
        if (answered && i < result.values.size()) line += csvField(result.values[i]);
    }
    line += '\n';
    return line;
}

std::string linesRecord(const std::string& device, const snmp::PollResult& result) {
    if (result.status != snmp::PollStatus::Answered) {
        std::string line = std::string(kFailureText) + "," + device + "," + snmp::statusName(result.status);
        const std::string error = errorText(result);
        if (!error.empty()) line += "," + error;
        line += '\n';
        return line;
    }
    // substr cuts a longer name to 29 characters; a shorter name stays whole.
    std::string line = device.substr(0, kAgentTextLength);
    line += ',';
    for (std::size_t i = 0; i < result.values.size(); ++i) {
        if (i > 0) line += ',';
        for (const char c : result.values[i]) {
            // Line breaks inside a value are replaced so the record stays one line: "a\r\nb"
            // becomes "a, b".
            line += c == '\n' ? ' ' : c == '\r' ? ',' : c;
        }
    }
    line += '\n';
    return line;
}

}  // namespace

std::string endpointText(const snmp::Endpoint& endpoint) {
    std::string address = endpoint.addressText();
    // The default agent port is left off, so a plain address stands for port 161.
    if (endpoint.port == kAgentPort) return address;
    const std::string port = ":" + std::to_string(endpoint.port);
    // Brackets keep an IPv6 address's own colons apart from the port's colon.
    return endpoint.family == snmp::Endpoint::Family::Ipv6 ? "[" + address + "]" + port : address + port;
}

std::string csvField(const std::string& text) {
    // Text with none of the four special characters is returned unquoted.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string headerText(OutputFormat format, const std::vector<ObjectColumn>& objects) {
    // The lines form has no header, so the empty string is returned.
    if (format != OutputFormat::Csv) return {};
    std::string line = "device,address,status,error,reply_from,rtt_ms";
    for (const ObjectColumn& object : objects) line += "," + csvField(object.given);
    line += '\n';
    return line;
}

std::string recordText(OutputFormat format, const std::string& device, const std::optional<snmp::Endpoint>& asked,
                       const snmp::PollResult& result, std::size_t objectCount) {
    return format == OutputFormat::Csv ? csvRecord(device, asked, result, objectCount) : linesRecord(device, result);
}

}  // namespace quarlin::poll

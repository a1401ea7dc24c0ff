#include "poller/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include <quarlin/snmp/protocol/SnmpMessage.h>
#include "poller/Version.h"

namespace quarlin::poll {
namespace {

constexpr std::int64_t kLongestTimeMs = std::int64_t{3600} * 1000;
constexpr std::int64_t kMostTries = 10;
constexpr std::int64_t kHighestRate = 1000000;
constexpr std::int64_t kWidestWindow = 1000000;
// Sub-identifiers of an object identifier, as SNMP's SMI bounds them.
constexpr std::size_t kMostArcs = 128;
constexpr std::uint64_t kLargestArc = 0xFFFFFFFFu;

enum class Id { Community, Version, Object, Timeout, Tries, Rate, Window, Format, Quiet, Help, ShowVersion };

struct OptionDefinition {
    char shortName;
    const char* longName;
    bool takesValue;
    Id id;
};

constexpr OptionDefinition kOptions[] = {
    {'c', "community", true, Id::Community},  {'v', "snmp-version", true, Id::Version},
    {'o', "object", true, Id::Object},        {'t', "timeout", true, Id::Timeout},
    {'r', "tries", true, Id::Tries},          {'R', "rate", true, Id::Rate},
    {'w', "window", true, Id::Window},        {'f', "format", true, Id::Format},
    {'q', "quiet", false, Id::Quiet},         {'h', "help", false, Id::Help},
    {'V', "version", false, Id::ShowVersion},
};

struct NamedObject {
    const char* name;
    const char* oid;
};

constexpr NamedObject kNamedObjects[] = {
    {"sysDescr.0", "1.3.6.1.2.1.1.1.0"},  {"sysObjectID.0", "1.3.6.1.2.1.1.2.0"},
    {"sysUpTime.0", "1.3.6.1.2.1.1.3.0"}, {"sysContact.0", "1.3.6.1.2.1.1.4.0"},
    {"sysName.0", "1.3.6.1.2.1.1.5.0"},   {"sysLocation.0", "1.3.6.1.2.1.1.6.0"},
};

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Decimal digits only, from low to high.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t low, std::int64_t high) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Seconds as digits with an optional fraction ("10", "2.5", ".5"), as
// milliseconds; digits past the third decimal are dropped.
std::optional<std::int64_t> milliseconds(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.size() > 12 || (point != std::string::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : whole) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    std::int64_t scale = 100;
    std::int64_t thousandths = 0;
    for (const char c : fraction) {
        if (!isDigit(c)) return std::nullopt;
        thousandths += (c - '0') * scale;
        scale /= 10;
    }
    const std::int64_t total = value * 1000 + thousandths;
    if (total < 1 || total > kLongestTimeMs) return std::nullopt;
    return total;
}

// Milliseconds as seconds the way a person writes them: "10", "2.5".
std::string secondsText(std::int64_t ms) {
    std::string text = std::to_string(ms / 1000);
    std::int64_t rest = ms % 1000;
    if (rest != 0) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += '.' + fraction;
    }
    return text;
}

std::string invalid(const std::string& value, const char* option, const char* expected) {
    return "invalid value '" + value + "' for --" + option + ": " + expected;
}

// Applies one option with its value; gives the error, empty when none.
std::string apply(Id id, const std::string& value, CommandLine& line) {
    PollOptions& options = line.options;
    switch (id) {
        case Id::Community:
            options.community = value;
            return {};
        case Id::Version:
            if (value == "1") {
                options.settings.version = snmp::kSnmpVersion1;
            } else if (value == "2c") {
                options.settings.version = snmp::kSnmpVersion2c;
            } else {
                return invalid(value, "snmp-version", "give 1 or 2c");
            }
            return {};
        case Id::Object: {
            std::string oid = objectIdentifierOf(value);
            if (oid.empty()) {
                return invalid(value, "object",
                               "give a dotted identifier such as 1.3.6.1.2.1.1.5.0, or sysDescr.0, sysObjectID.0, "
                               "sysUpTime.0, sysContact.0, sysName.0 or sysLocation.0");
            }
            options.objects.push_back(ObjectColumn{value, std::move(oid)});
            return {};
        }
        case Id::Timeout: {
            const std::optional<std::int64_t> ms = milliseconds(value);
            if (!ms) return invalid(value, "timeout", "give seconds from 0.001 to 3600, such as 2.5");
            options.settings.timePerDevice = std::chrono::milliseconds(*ms);
            return {};
        }
        case Id::Tries: {
            const std::optional<std::int64_t> tries = wholeNumber(value, 1, kMostTries);
            if (!tries) return invalid(value, "tries", "give 1 to 10");
            options.settings.tries = static_cast<std::int32_t>(*tries);
            return {};
        }
        case Id::Rate: {
            const std::optional<std::int64_t> rate = wholeNumber(value, 1, kHighestRate);
            if (!rate) return invalid(value, "rate", "give requests per second from 1 to 1000000");
            options.settings.rate = static_cast<double>(*rate);
            return {};
        }
        case Id::Window: {
            const std::optional<std::int64_t> window = wholeNumber(value, 1, kWidestWindow);
            if (!window) return invalid(value, "window", "give 1 to 1000000");
            options.settings.window = static_cast<std::size_t>(*window);
            return {};
        }
        case Id::Format:
            if (value == "csv") {
                options.format = OutputFormat::Csv;
            } else if (value == "lines") {
                options.format = OutputFormat::Lines;
            } else {
                return invalid(value, "format", "give csv or lines");
            }
            return {};
        case Id::Quiet:
            options.quiet = true;
            return {};
        case Id::Help:
            line.action = CommandLine::Action::Help;
            return {};
        case Id::ShowVersion:
            line.action = CommandLine::Action::Version;
            return {};
    }
    return {};
}

const OptionDefinition* byShortName(char name) {
    for (const OptionDefinition& option : kOptions) {
        if (option.shortName == name) return &option;
    }
    return nullptr;
}

const OptionDefinition* byLongName(const std::string& name) {
    for (const OptionDefinition& option : kOptions) {
        if (name == option.longName) return &option;
    }
    return nullptr;
}

CommandLine failure(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.error = std::move(error);
    return line;
}

}  // namespace

std::string objectIdentifierOf(const std::string& text) {
    for (const NamedObject& named : kNamedObjects) {
        if (text == named.name) return named.oid;
    }
    std::string dotted = !text.empty() && text[0] == '.' ? text.substr(1) : text;
    std::size_t arcs = 0;
    std::uint64_t arc = 0;
    std::uint64_t first = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0; i <= dotted.size(); ++i) {
        if (i == dotted.size() || dotted[i] == '.') {
            if (digits == 0) return {};
            if (arcs == 0) first = arc;
            if ((arcs == 0 && arc > 2) || (arcs == 1 && first < 2 && arc >= 40) || (arcs == 1 && arc >= 48)) {
                return {};
            }
            ++arcs;
            arc = 0;
            digits = 0;
            continue;
        }
        if (!isDigit(dotted[i])) return {};
        arc = arc * 10 + static_cast<std::uint64_t>(dotted[i] - '0');
        if (arc > kLargestArc) return {};
        ++digits;
    }
    if (arcs < 2 || arcs > kMostArcs) return {};
    return dotted;
}

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; argv != nullptr && i < argc && argv[i] != nullptr; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.options.lists.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const OptionDefinition* option = byLongName(name);
            if (option == nullptr) return failure("unknown option '--" + name + "'");
            std::string value;
            if (equals != std::string::npos) {
                if (!option->takesValue) return failure("option '--" + name + "' takes no value");
                value = argument.substr(equals + 1);
            } else if (option->takesValue) {
                if (i + 1 >= argc || argv[i + 1] == nullptr) return failure("option '--" + name + "' needs a value");
                value = argv[++i];
            }
            std::string error = apply(option->id, value, line);
            if (!error.empty()) return failure(std::move(error));
        } else {
            for (std::size_t j = 1; j < argument.size(); ++j) {
                const OptionDefinition* option = byShortName(argument[j]);
                if (option == nullptr) return failure(std::string("unknown option '-") + argument[j] + "'");
                std::string value;
                if (option->takesValue) {
                    if (j + 1 < argument.size()) {
                        value = argument.substr(j + 1);
                    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                        value = argv[++i];
                    } else {
                        return failure(std::string("option '-") + argument[j] + "' needs a value");
                    }
                }
                std::string error = apply(option->id, value, line);
                if (!error.empty()) return failure(std::move(error));
                // A value takes the rest of the argument.
                if (line.action != CommandLine::Action::Poll || option->takesValue) break;
            }
        }
        if (line.action != CommandLine::Action::Poll) return line;
    }
    if (line.options.objects.empty()) {
        line.options.objects.push_back(ObjectColumn{"sysDescr.0", kNamedObjects[0].oid});
    }
    line.options.settings.objects.clear();
    for (const ObjectColumn& object : line.options.objects) line.options.settings.objects.push_back(object.oid);
    return line;
}

std::string helpText() {
    const snmp::PollSettings defaults;
    return "Usage: quarlin-poll [OPTION]... [LIST]...\n"
           "Ask every device of the LISTs (standard input without a LIST, or for -)\n"
           "for its system description over SNMP, many at once, and write one result\n"
           "per device in list order, each as soon as the devices before it are done.\n"
           "\n"
           "Options:\n"
           "  -c, --community NAME   community of the devices listed without one\n"
           "                         (default public)\n"
           "  -v, --snmp-version V   SNMP version: 1 or 2c (default 1)\n"
           "  -o, --object OID       object to ask for, one column each; repeat for several\n"
           "                         in one request: a dotted identifier, or sysDescr.0,\n"
           "                         sysObjectID.0, sysUpTime.0, sysContact.0, sysName.0,\n"
           "                         sysLocation.0 (default sysDescr.0)\n"
           "  -t, --timeout SECONDS  time allowed per device, decimals allowed (default " +
           secondsText(defaults.timePerDevice.count()) +
           ")\n"
           "  -r, --tries N          tries sharing that time, each waiting twice as long\n"
           "                         as the one before, 1 to 10 (default " +
           std::to_string(defaults.tries) +
           ")\n"
           "  -R, --rate N           requests per second, retries included (default " +
           std::to_string(static_cast<std::int64_t>(defaults.rate)) +
           ")\n"
           "  -w, --window N         most devices waiting for a reply at once (default " +
           std::to_string(defaults.window) +
           ")\n"
           "  -f, --format FORM      csv (default) or lines (as quarlin -l writes them)\n"
           "  -q, --quiet            no progress line on standard error\n"
           "  -h, --help             show this help and exit\n"
           "  -V, --version          show the version and exit\n"
           "\n"
           "A LIST holds one device a line: a host name, an IPv4 address or an IPv6\n"
           "address, with :PORT after it when not 161 (an IPv6 address then in\n"
           "brackets: [2001:db8::1]:1161), then optionally a space and the device's\n"
           "community. Blank lines and lines starting with # or ; are skipped.\n"
           "\n"
           "Exit status: 0 when every device answered; 1 when some did not or a list\n"
           "line was malformed; 2 for a wrong command line, an unreadable list or\n"
           "another failure that stopped the run.\n";
}

std::string versionText() { return std::string(kPollVersionLine) + "\n"; }

std::string usageHint() { return "Try 'quarlin-poll --help' for more information.\n"; }

}  // namespace quarlin::poll

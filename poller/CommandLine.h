#pragma once

#include <string>
#include <vector>

#include <quarlin/snmp/polling/PollSettings.h>

namespace quarlin::poll {

// How results are written on standard output.
enum class OutputFormat { Csv, Lines };

// One object asked for: as given on the command line (the column's name) and
// as the dotted identifier sent.
struct ObjectColumn {
    std::string given;
    std::string oid;
};

// What a command line asks for.
struct PollOptions {
    std::string community = "public";
    std::vector<ObjectColumn> objects;
    // Version, objects (the oids above), time, tries, rate and window.
    snmp::PollSettings settings;
    OutputFormat format = OutputFormat::Csv;
    bool quiet = false;
    // The lists as given; empty for standard input alone, "-" for standard
    // input among files.
    std::vector<std::string> lists;
};

struct CommandLine {
    enum class Action { Poll, Help, Version, Fail };
    Action action = Action::Poll;
    PollOptions options;
    // For Fail: what was wrong, one line without the program's name.
    std::string error;
};

// Reads `quarlin-poll [options] [LIST...]`: short options (-t5, -t 5, -qt5),
// long options (--timeout=5, --timeout 5), operands anywhere before `--`,
// everything after it an operand. -h or -V stops the reading there.
// argv[0] is the program's name and is not read; argc may be 0.
CommandLine parseCommandLine(int argc, const char* const argv[]);

// What --help prints, whole.
std::string helpText();
// What --version prints: "quarlin-poll" and the project's version (such as
// "quarlin-poll 1.1"), then a line end.
std::string versionText();
// The line after an error message that points to --help.
std::string usageHint();

// A dotted object identifier (an optional leading dot, at least two arcs,
// decimal digits only, the first arc 0 to 2, the second below 40, each arc
// below 2^32, at most 128 arcs) or one of the names sysDescr.0,
// sysObjectID.0, sysUpTime.0, sysContact.0, sysName.0, sysLocation.0: the
// identifier to send, without a leading dot; empty when text is neither.
std::string objectIdentifierOf(const std::string& text);

}  // namespace quarlin::poll

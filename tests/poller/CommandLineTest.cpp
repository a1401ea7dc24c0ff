/*
 * Drives quarlin::poll::runProgram with argument vectors, captured standard output and error
 * files, and fakePoll in place of the real poller. run resets the shared pollCalls and polledWith,
 * puts the program name first and returns the status with both texts. describe flattens the
 * PollOptions that reached fakePoll into one line that names only fields differing from the
 * defaults, so a single expected string states the whole parse. The three tests cover the three
 * ways out of runProgram: options handed to the poller, a usage error with status 2, and help or
 * version with status 0, the last two without polling.
 */
#include "poller/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poller/Program.h"
#include "poller/Version.h"
#include "tests/app/OutputCapture.h"

using quarlin::poll::OutputFormat;
using quarlin::poll::PollOptions;
using quarlin::test::OutputCapture;

namespace {

// Shared between fakePoll and the tests. run resets them before each call, so the values describe
// one case only.
int pollCalls = 0;
PollOptions polledWith;

int fakePoll(const PollOptions& options) {
    ++pollCalls;
    polledWith = options;
    // Returning 1 shows that runProgram passes the poller's result on as the exit status, since
    // the parsing cases expect status 1.
    return 1;
}

struct Outcome {
    int status;
    std::string out;
    std::string errors;
};

// arguments is taken by value, so inserting argv[0] leaves the case's own vector untouched.
Outcome run(std::vector<const char*> arguments) {
    pollCalls = 0;
    polledWith = PollOptions{};
    arguments.insert(arguments.begin(), "quarlin-poll");
    OutputCapture out;
    OutputCapture errors;
    const int status = quarlin::poll::runProgram(static_cast<int>(arguments.size()), arguments.data(), out.file(),
                                                 errors.file(), fakePoll);
    return {status, out.text(), errors.text()};
}

// What a PollOptions holds apart from the defaults, in one line, for comparing whole.
std::string describe(const PollOptions& o) {
    // The baseline comes from a default PollSettings. The community default "public", the default
    // object sysDescr.0 and the Csv format are written out in the checks below.
    const quarlin::snmp::PollSettings defaults;
    std::string text;
    const auto add = [&text](bool differs, const std::string& field) {
        if (differs) text += (text.empty() ? "" : " ") + field;
    };
    // For example, "--community=" yields "c=", which is told apart from the default because the
    // value differs from "public".
    add(o.community != "public", "c=" + o.community);
    // The number written is the stored version: "-v 2c" shows as v=1, and "--snmp-version=1" after
    // it brings back the default and prints nothing.
    add(o.settings.version != defaults.version, "v=" + std::to_string(o.settings.version));
    std::string objects;
    // Pairs each given name with the identifier at the same place in settings.objects. at(i)
    // throws if that list is shorter, rather than reading past it.
    for (std::size_t i = 0; i < o.objects.size(); ++i) {
        objects += o.objects[i].given + ">" + o.settings.objects.at(i) + ";";
    }
    add(objects != "sysDescr.0>1.3.6.1.2.1.1.1.0;", "o=" + objects);
    // The count is in milliseconds. "-t5" gives t=5000 and "-t 2.5" gives t=2500, while "-t
    // 0.0019" gives t=1, so the part below a millisecond is dropped.
    add(o.settings.timePerDevice != defaults.timePerDevice, "t=" + std::to_string(o.settings.timePerDevice.count()));
    add(o.settings.tries != defaults.tries, "r=" + std::to_string(o.settings.tries));
    // The cast to long keeps the text to whole requests per second.
    add(o.settings.rate != defaults.rate, "R=" + std::to_string(static_cast<long>(o.settings.rate)));
    add(o.settings.window != defaults.window, "w=" + std::to_string(o.settings.window));
    add(o.format != OutputFormat::Csv, "f=lines");
    add(o.quiet, "q");
    std::string lists;
    for (const std::string& list : o.lists) lists += "[" + list + "]";
    add(!lists.empty(), "lists=" + lists);
    return text;
}

// Shows the parsing rules. A value is taken whole after the first '=' (a=b). "-c -q" takes "-q" as
// the community. A later option overrides an earlier one. Short flags can be joined, as in -qt 7.
// "-" is a list name, and everything after "--" is a list even if it looks like an option.
TEST(CommandLine, ReadsEveryFormOfEveryOption) {
    struct Case {
        std::vector<const char*> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"-c", "private", "routers.txt"}, "c=private lists=[routers.txt]"},
        {{"--community=a=b", "--community", "c"}, "c=c"},
        {{"--community="}, "c="},
        {{"-c", "-q"}, "c=-q"},
        {{"-ccommunity"}, "c=community"},
        {{"-v", "2c"}, "v=1"},
        {{"-v", "2c", "--snmp-version=1"}, ""},
        {{"-t5", "-r", "1", "-R", "50", "-w", "4"}, "t=5000 r=1 R=50 w=4"},
        {{"--timeout", "2.5", "--tries=10", "--rate=1000000", "--window", "1000000"},
         "t=2500 r=10 R=1000000 w=1000000"},
        {{"-t", ".25"}, "t=250"},
        {{"-t", "0.0019"}, "t=1"},
        {{"-t", "3600"}, "t=3600000"},
        {{"-qt", "7", "-f", "lines"}, "t=7000 f=lines q"},
        {{"-f", "lines", "--format=csv"}, ""},
        {{"-o", "sysName.0", "--object=.1.3.6.1.4.1.9.2.1.3.0", "-osysObjectID.0", "-o", "2.47"},
         "o=sysName.0>1.3.6.1.2.1.1.5.0;.1.3.6.1.4.1.9.2.1.3.0>1.3.6.1.4.1.9.2.1.3.0;"
         "sysObjectID.0>1.3.6.1.2.1.1.2.0;2.47>2.47;"},
        {{"-o", "sysUpTime.0", "-o", "sysContact.0", "-o", "sysLocation.0", "-o", "sysDescr.0"},
         "o=sysUpTime.0>1.3.6.1.2.1.1.3.0;sysContact.0>1.3.6.1.2.1.1.4.0;sysLocation.0>1.3.6.1.2.1.1.6.0;"
         "sysDescr.0>1.3.6.1.2.1.1.1.0;"},
        {{"a.txt", "-q", "-", "b.txt", "--", "-t5", "--quiet"}, "q lists=[a.txt][-][b.txt][-t5][--quiet]"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        // Status 1 is fakePoll's return value, so reaching it proves the poller ran once with
        // these options.
        EXPECT_EQ(result.status, 1) << c.expected;
        EXPECT_EQ(pollCalls, 1) << c.expected;
        EXPECT_EQ(describe(polledWith), c.expected);
        // A good command line prints nothing itself; any output would come from the poller.
        EXPECT_EQ(result.out + result.errors, "") << c.expected;
    }
}

// Each wrong command line gets one error line prefixed "quarlin-poll: ", then the --help hint,
// status 2 and no poll. The checks include: no abbreviation of long names ("--time"), attached
// values checked in full ("-v2"), strict decimals ("1.", "1e3", "+4"), and identifier arcs such as
// "2.48" refused while "2.47" is accepted, and 4294967296, one past the largest 32-bit value.
TEST(CommandLine, AWrongCommandLineExitsWithStatus2AndSaysWhy) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    const char kObjectHelp[] =
        "give a dotted identifier such as 1.3.6.1.2.1.1.5.0, or sysDescr.0, sysObjectID.0, sysUpTime.0, "
        "sysContact.0, sysName.0 or sysLocation.0";
    const Case cases[] = {
        {{"-x"}, "unknown option '-x'"},
        {{"-qx"}, "unknown option '-x'"},
        {{"--frob"}, "unknown option '--frob'"},
        {{"--time=5"}, "unknown option '--time'"},
        {{"-t"}, "option '-t' needs a value"},
        {{"list", "--timeout"}, "option '--timeout' needs a value"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"-v", "3"}, "invalid value '3' for --snmp-version: give 1 or 2c"},
        {{"-v2"}, "invalid value '2' for --snmp-version: give 1 or 2c"},
        {{"-f", "json"}, "invalid value 'json' for --format: give csv or lines"},
        {{"-t", "0"}, "invalid value '0' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", "0.0009"}, "invalid value '0.0009' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", "3600.001"}, "invalid value '3600.001' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", "-1"}, "invalid value '-1' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", "1."}, "invalid value '1.' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", "1e3"}, "invalid value '1e3' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-t", ""}, "invalid value '' for --timeout: give seconds from 0.001 to 3600, such as 2.5"},
        {{"-r", "0"}, "invalid value '0' for --tries: give 1 to 10"},
        {{"--tries=11"}, "invalid value '11' for --tries: give 1 to 10"},
        {{"-R", "0"}, "invalid value '0' for --rate: give requests per second from 1 to 1000000"},
        {{"-R", "2.5"}, "invalid value '2.5' for --rate: give requests per second from 1 to 1000000"},
        {{"-w", "+4"}, "invalid value '+4' for --window: give 1 to 1000000"},
        {{"-w", "99999999999999999999"}, "invalid value '99999999999999999999' for --window: give 1 to 1000000"},
        {{"-o", "1"}, nullptr},
        {{"-o", "1.3.x"}, nullptr},
        {{"-o", "1..3"}, nullptr},
        {{"-o", "1.3."}, nullptr},
        {{"-o", "3.1"}, nullptr},
        {{"-o", "1.40"}, nullptr},
        {{"-o", "2.48"}, nullptr},
        {{"-o", "1.3.4294967296"}, nullptr},
        {{"-o", "sysdescr.0"}, nullptr},
        {{"-o", "sysDescr"}, nullptr},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        // The object cases all share one message, built from the rejected identifier, which is the
        // last argument.
        const std::string message = c.message != nullptr ? c.message
                                                         : std::string("invalid value '") + c.arguments.back() +
                                                               "' for --object: " + kObjectHelp;
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(pollCalls, 0) << message;
        EXPECT_EQ(result.out, "") << message;
        EXPECT_EQ(result.errors, "quarlin-poll: " + message + "\nTry 'quarlin-poll --help' for more information.\n");
    }
}

// The first help or version option ends the reading. "list --help --frob" prints help without
// complaining about "--frob", and "--version -h" prints only the version.
TEST(CommandLine, HelpAndVersionGoToStandardOutputAndStopTheReading) {
    struct Case {
        std::vector<const char*> arguments;
        std::string expected;
    };
    const std::string version = std::string(quarlin::poll::kPollVersionLine) + "\n";
    const Case cases[] = {
        {{"-h"}, quarlin::poll::helpText()},  {{"list", "--help", "--frob"}, quarlin::poll::helpText()},
        {{"-qh"}, quarlin::poll::helpText()}, {{"-V"}, version},
        {{"--version", "-h"}, version},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(pollCalls, 0);
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.errors, "");
    }
    EXPECT_EQ(version.rfind("quarlin-poll ", 0), 0u);
    // Anchored on a preceding newline, so the exit-status paragraph must start a line of the help
    // text.
    EXPECT_NE(quarlin::poll::helpText().find("\nExit status: 0 when every device answered; 1 when"), std::string::npos);
}

}  // namespace

/*
 * Runs runTool with a fake query in place of the network and a captured file in place of standard
 * output. Each test checks the printed bytes, the exit status, and what the query was handed.
 * fakeQuery is a plain function with no context of its own, so what it sees and what it reports
 * sit in the global fake, which SetUp and each looped case reset. The cases cover the exact output
 * texts, the usage line with argument zero upper-cased, option parsing, and the agent cut to 29
 * characters for display only. They also cover missing or null arguments and empty or 1 MiB
 * arguments.
 */
#include "app/Tool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/Reporter.h"
#include "tests/app/OutputCapture.h"
#include "tests/support/ToolTexts.h"

using quarlin::test::kBanner;
using quarlin::test::oneLineSuccess;
using quarlin::test::OutputCapture;
using quarlin::test::usage;
using quarlin::test::verboseSuccess;

namespace {

// What the fake query saw, and what it reports: a description, or a failure
// when none is set.
struct FakeQuery {
    // Counts the calls, so usage cases can prove the query never ran.
    int calls = 0;
    std::string host;
    std::string community;
    // When this is null, the fake reports a failure instead of a description.
    const char* description = nullptr;
};
// Reset before every test and again at the start of each looped case, so calls, host and community
// describe only the latest run.
FakeQuery fake;

void fakeQuery(const char* host, const char* community, quarlin::Reporter& reporter) {
    ++fake.calls;
    // The host and community are copied into strings because the argument storage in run is gone
    // by the time a test reads them.
    fake.host = host;
    fake.community = community;
    if (fake.description != nullptr) {
        reporter.reportDescription(fake.description);
    } else {
        reporter.reportFailure();
    }
}

struct RunResult {
    int status;
    std::string output;
};

// Runs the tool on modifiable copies of the arguments, as the system hands them over.
RunResult run(const std::vector<std::string>& arguments) {
    // This storage must outlive runTool, since argv points into its strings.
    std::vector<std::string> storage = arguments;
    std::vector<char*> argv;
    // data() on a non-const string gives a writable char*, as the system's argv entries are.
    for (std::string& argument : storage) argv.push_back(argument.data());
    // The array ends in a null entry like a real argv; argc stays the count before that entry.
    argv.push_back(nullptr);
    OutputCapture output;
    const int status = quarlin::runTool(static_cast<int>(arguments.size()), argv.data(), output.file(), fakeQuery);
    // The text is read while the capture still exists, because the temporary file is removed when
    // output goes out of scope at return.
    return {status, output.text()};
}

class RunTool : public ::testing::Test {
protected:
    void SetUp() override { fake = FakeQuery{}; }
};

// The bytes of each form written out here, the banner aside; the other tests
// compare with the same texts from tests/support/ToolTexts.h.
TEST_F(RunTool, PrintsTheExactBytesOfEachFormAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* description;
        std::string expected;
    };
    // Verbose form puts the banner and an "Agent:" line first, while one-line form prints only its
    // single line; both outcomes end with status 0 and exactly one query.
    const Case cases[] = {
        {"verbose success",
         {"quarlin", "192.0.2.7", "public"},
         "Router 42",
         kBanner + std::string("Agent:\t192.0.2.7\nDescription:\tRouter 42\n")},
        {"verbose failure",
         {"quarlin", "192.0.2.7", "public"},
         nullptr,
         kBanner + std::string("Agent:\t192.0.2.7\n\nERROR: Community string or SNMP error\n")},
        {"one-line success", {"quarlin", "192.0.2.7", "public", "-l"}, "Router 42", "192.0.2.7,Router 42\n"},
        {"one-line failure", {"quarlin", "192.0.2.7", "public", "-l"}, nullptr, "Error with community string\n"},
        {"one-line CR LF", {"quarlin", "192.0.2.7", "public", "-l"}, "A\r\nB", "192.0.2.7,A, B\n"},
    };
    for (const Case& c : cases) {
        // The fake is reset here because SetUp runs once per test, not once per case.
        fake = FakeQuery{};
        fake.description = c.description;
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.output, c.expected) << c.name;
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(fake.calls, 1) << c.name;
        EXPECT_EQ(fake.host, "192.0.2.7") << c.name;
        EXPECT_EQ(fake.community, "public") << c.name;
    }
}

TEST_F(RunTool, BadUsagePrintsTheUsageTextAndEndsWithStatusOne) {
    // argv[0] points into this string, which is checked after the run, to show that the usage line
    // upper-cases a copy and leaves the process's own argument alone.
    std::string programName = "query.exe";
    char* argv[] = {programName.data(), nullptr};
    OutputCapture output;
    EXPECT_EQ(quarlin::runTool(1, argv, output.file(), fakeQuery), 1);
    // With argc 1 there is no host, so "query.exe" shows as QUERY.EXE in the usage text and the
    // status is 1.
    EXPECT_EQ(output.text(), usage("QUERY.EXE"));
    EXPECT_EQ(fake.calls, 0);
    EXPECT_EQ(programName, "query.exe") << "the process's own argument 0 must keep its letters";
}

TEST_F(RunTool, UsageLineUpperCasesOnlyTheLettersAToZOfArgumentZero) {
    struct Case {
        const char* invokedAs;
        const char* shown;
    };
    // Only ASCII a to z change. Separators, digits, underscores, percent signs and the octets of
    // accented letters stay as they are, and an empty argument zero shows as QUARLIN.
    const Case cases[] = {
        {"/usr/local/bin/quarlin", "/USR/LOCAL/BIN/QUARLIN"},
        {"C:\\Tools\\Quarlin-2_x.exe", "C:\\TOOLS\\QUARLIN-2_X.EXE"},
        {"a%sb%n", "A%SB%N"},
        {"caf\xe9 \xc3\xa4q", "CAF\xe9 \xc3\xa4Q"},
        {"", "QUARLIN"},
    };
    for (const Case& c : cases) {
        const RunResult result = run({c.invokedAs});
        EXPECT_EQ(result.output, usage(c.shown)) << "invoked as " << c.invokedAs;
    }
}

TEST_F(RunTool, SelectsTheFormFromTheArgumentsAfterTheProgramName) {
    enum class Outcome { Usage, Verbose, OneLine };
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Outcome outcome;
    };
    // Only two or three arguments after the program name are accepted. A third must be exactly -l
    // or -L; anything else, an option placed first, or more arguments gives usage, status 1 and no
    // query.
    const Case cases[] = {
        {"no arguments", {}, Outcome::Usage},
        {"one argument", {"h"}, Outcome::Usage},
        {"two arguments", {"h", "c"}, Outcome::Verbose},
        {"-l", {"h", "c", "-l"}, Outcome::OneLine},
        {"-L", {"h", "c", "-L"}, Outcome::OneLine},
        {"-x", {"h", "c", "-x"}, Outcome::Usage},
        {"l without dash", {"h", "c", "l"}, Outcome::Usage},
        {"-ll", {"h", "c", "-ll"}, Outcome::Usage},
        {"dash alone", {"h", "c", "-"}, Outcome::Usage},
        {"empty option", {"h", "c", ""}, Outcome::Usage},
        {"-l first", {"-l", "h", "c"}, Outcome::Usage},
        {"four arguments", {"h", "c", "-l", "x"}, Outcome::Usage},
        {"five arguments", {"h", "c", "-l", "-l", "-l"}, Outcome::Usage},
    };
    for (const Case& c : cases) {
        fake = FakeQuery{};
        fake.description = "d";
        // The program name is prepended so each case lists only what follows it.
        std::vector<std::string> arguments = {"quarlin"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult result = run(arguments);
        switch (c.outcome) {
            case Outcome::Usage:
                EXPECT_EQ(result.output, usage("QUARLIN")) << c.name;
                EXPECT_EQ(result.status, 1) << c.name;
                EXPECT_EQ(fake.calls, 0) << c.name;
                break;
            case Outcome::Verbose:
                EXPECT_EQ(result.output, verboseSuccess("h", "d")) << c.name;
                EXPECT_EQ(result.status, 0) << c.name;
                EXPECT_EQ(fake.calls, 1) << c.name;
                break;
            case Outcome::OneLine:
                EXPECT_EQ(result.output, oneLineSuccess("h", "d")) << c.name;
                EXPECT_EQ(result.status, 0) << c.name;
                EXPECT_EQ(fake.calls, 1) << c.name;
                break;
        }
    }
}

TEST_F(RunTool, ShowsTheFirst29CharactersOfTheAgentAndQueriesWithItWhole) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40 characters
    // Lengths 28 and 29 show whole. Length 30 shows "abcdefghijklmnopqrstuvwxyz012" and drops "3",
    // and 40 drops eleven characters.
    const std::size_t lengths[] = {28, 29, 30, 40};
    for (std::size_t length : lengths) {
        const std::string host = alphabet.substr(0, length);
        const std::string shown = host.substr(0, 29);
        fake = FakeQuery{};
        fake.description = "d";

        // Both forms are run, and each time the query must still receive the whole host.
        EXPECT_EQ(run({"quarlin", host, "public"}).output, verboseSuccess(shown, "d")) << "length " << length;
        EXPECT_EQ(fake.host, host) << "length " << length;
        EXPECT_EQ(run({"quarlin", host, "public", "-l"}).output, oneLineSuccess(shown, "d")) << "length " << length;
        EXPECT_EQ(fake.host, host) << "length " << length;
    }
}

TEST_F(RunTool, SurvivesCommandLinesWithoutArgumentZero) {
    struct Case {
        const char* name;
        int argc;
        char** argv;
    };
    char host[] = "h";
    char community[] = "c";
    char* nullFirst[] = {nullptr};
    char* nullInside[] = {nullptr, host, community, nullptr};
    // Here argc says three but the second entry is null; the test expects usage named after "h"
    // rather than a query with a null host.
    char* nullArgument[] = {host, nullptr, community, nullptr};
    const Case cases[] = {
        {"argc 0, argv[0] null", 0, nullFirst},
        {"argc 0, no argv", 0, nullptr},
        {"argv[0] null among three", 3, nullInside},
        {"null argument among three", 3, nullArgument},
    };
    for (const Case& c : cases) {
        fake = FakeQuery{};
        OutputCapture output;
        EXPECT_EQ(quarlin::runTool(c.argc, c.argv, output.file(), fakeQuery), 1) << c.name;
        const std::string printed = output.text();
        // The usage line takes its name from argv[0] upper-cased, so "h" gives "H". With no argv,
        // or with a null argv[0], it falls back to QUARLIN.
        EXPECT_EQ(printed, c.argv != nullptr && c.argv[0] != nullptr ? usage("H") : usage("QUARLIN")) << c.name;
        EXPECT_EQ(fake.calls, 0) << c.name;
    }
}

TEST_F(RunTool, HandsEmptyAndHugeArgumentsOverUntouched) {
    const std::string huge(1 << 20, 'x');
    const std::string hugeName(1 << 20, 'q');

    fake.description = "d";
    // An empty program name, host and community still make a valid verbose run: the agent shows as
    // empty and both empty strings reach the query.
    RunResult result = run({"", "", ""});
    EXPECT_EQ(result.output, verboseSuccess("", "d"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(fake.host, "");
    EXPECT_EQ(fake.community, "");

    // A 1 MiB host is shown as its first 29 characters but handed to the query whole, along with
    // an even longer community.
    result = run({"quarlin", huge, huge + "c", "-l"});
    EXPECT_EQ(result.output, oneLineSuccess(huge.substr(0, 29), "d"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(fake.host, huge);
    EXPECT_EQ(fake.community, huge + "c");

    result = run({hugeName, huge});
    // With only a host the run ends in usage, and the 1 MiB program name is upper-cased whole, so
    // no fixed buffer limits the usage line.
    EXPECT_EQ(result.output, usage(std::string(1 << 20, 'Q')));
    EXPECT_EQ(result.status, 1);
}

}  // namespace

// The real quarlin program against Debian's snmpd: the description the agent
// is configured with must come out exactly, in both output forms.
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SnmpdAgent.h"
#include "tests/support/ToolCommand.h"
#include "tests/support/ToolRun.h"
#include "tests/support/ToolTexts.h"

namespace {

using quarlin::test::SnmpdAgent;
using quarlin::test::ToolOutcome;
using quarlin::test::ToolRun;

constexpr char kTool[] = QUARLIN_TOOL_PATH;

const std::string kWithCommas = "Quarlin interop agent, rack 4, row B, firmware 2.1";

// Six hundred characters: more than the agent's sysDescr setting takes, so it
// is served through an override of the object.
std::string longDescription() {
    std::string text;
    for (int i = 0; text.size() < 600; ++i) text += "segment " + std::to_string(i) + " of a long description; ";
    return text.substr(0, 600);
}

std::string configurationWith(const std::string& descriptionLine) {
    return "rocommunity public 127.0.0.1\n" + descriptionLine + "\n";
}

const std::string kCommasLine = "sysDescr " + kWithCommas;
const std::string kLongText = longDescription();
const std::string kLongLine = "override 1.3.6.1.2.1.1.1.0 octet_str \"" + kLongText + "\"";

class SnmpdInterop : public testing::Test {
protected:
    void SetUp() override {
        if (SnmpdAgent::installed()) return;
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) {
            FAIL() << SnmpdAgent::kProgram << " is missing: in CI the interop tests must run (install snmpd)";
        }
        GTEST_SKIP() << SnmpdAgent::kProgram << " is missing (Debian package snmpd)";
    }

    // Starts the agent with descriptionLine in its configuration and runs
    // the tool with arguments against it.
    static void expectOutput(const std::string& descriptionLine, const std::vector<std::string>& arguments,
                             const std::string& expected) {
        SnmpdAgent agent(configurationWith(descriptionLine), "public");
        const ToolOutcome outcome = ToolRun(quarlin::test::toolCommand(kTool, arguments)).finish();
        EXPECT_EQ(outcome.output, quarlin::test::toolText(expected));
        EXPECT_EQ(outcome.exitStatus, 0);
    }
};

// One description the agent serves, in one output form.
struct Served {
    const char* name;
    const std::string* descriptionLine;
    const std::string* description;
    bool oneLine;
};

// GoogleTest shows a parameter in the test list (so in CTest's test names) and
// in failure messages; without this it prints the struct's bytes: pointers and
// padding, different in every run.
void PrintTo(const Served& served, std::ostream* out) { *out << served.name; }

class SnmpdServes : public SnmpdInterop, public testing::WithParamInterface<Served> {};

TEST_P(SnmpdServes, TheToolPrintsTheDescriptionExactly) {
    const Served& served = GetParam();
    std::vector<std::string> arguments{"127.0.0.1", "public"};
    if (served.oneLine) arguments.push_back("-l");
    const std::string expected = served.oneLine ? quarlin::test::oneLineSuccess("127.0.0.1", *served.description)
                                                : quarlin::test::verboseSuccess("127.0.0.1", *served.description);
    expectOutput(*served.descriptionLine, arguments, expected);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, SnmpdServes,
                         testing::Values(Served{"CommasVerbose", &kCommasLine, &kWithCommas, false},
                                         Served{"CommasOneLine", &kCommasLine, &kWithCommas, true},
                                         Served{"LongVerbose", &kLongLine, &kLongText, false},
                                         Served{"LongOneLine", &kLongLine, &kLongText, true}),
                         [](const testing::TestParamInfo<Served>& param) { return std::string(param.param.name); });

// The agent drops a request under a community it does not know, so this one
// waits out the tool's time-out.
TEST_F(SnmpdInterop, WrongCommunityFails) {
    expectOutput(kCommasLine, {"127.0.0.1", "private", "-l"}, quarlin::test::kOneLineFailure);
}

}  // namespace

/*
 * Builds the command line for a program under test, where an environment variable may name a
 * program to run in place of the build's own. Also converts expected output text to CR LF line
 * ends when the environment marks the program as the Windows build.
 */
#include "tests/support/ToolCommand.h"

#include <cstdlib>
#include <cstring>

namespace quarlin::test {

namespace {

std::vector<std::string> commandOf(const char* variable, const char* builtTool,
                                   const std::vector<std::string>& arguments) {
    const char* replacement = std::getenv(variable);
    // An unset and an empty variable both fall back to builtTool; the replacement becomes the
    // whole first word and is not split into arguments.
    std::vector<std::string> command{replacement != nullptr && replacement[0] != '\0' ? replacement : builtTool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

std::vector<std::string> toolCommand(const char* builtTool, const std::vector<std::string>& arguments) {
    return commandOf("QUARLIN_TOOL", builtTool, arguments);
}

std::vector<std::string> pollToolCommand(const char* builtTool, const std::vector<std::string>& arguments) {
    return commandOf("QUARLIN_POLL_TOOL", builtTool, arguments);
}

bool testingWindowsBuild() {
    const char* newline = std::getenv("QUARLIN_TOOL_NEWLINE");
    return newline != nullptr && std::strcmp(newline, "crlf") == 0;
}

std::string toolText(const std::string& text) {
    if (!testingWindowsBuild()) return text;
    std::string converted;
    for (const char c : text) {
        // Every line feed gets a carriage return in front, even one that already follows a
        // carriage return: "a\r\n" becomes "a\r\r\n".
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

}  // namespace quarlin::test

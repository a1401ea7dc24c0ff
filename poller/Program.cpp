/*
 * Dispatches on the parsed command line. Help or version text goes to out, and a wrong command
 * line goes to errors, prefixed with the program's name and followed by the usage hint. Only a
 * Poll action reaches poll.
 */
#include "poller/Program.h"

#include <string>

namespace quarlin::poll {

int runProgram(int argc, const char* const argv[], std::FILE* out, std::FILE* errors, PollFunction poll) {
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(helpText().c_str(), out);
            return std::fflush(out) == 0 ? 0 : 2;
        case CommandLine::Action::Version:
            std::fputs(versionText().c_str(), out);
            return std::fflush(out) == 0 ? 0 : 2;
        case CommandLine::Action::Fail:
            std::fputs(("quarlin-poll: " + line.error + "\n" + usageHint()).c_str(), errors);
            return 2;
        case CommandLine::Action::Poll:
            break;
    }
    return poll(line.options);
}

}  // namespace quarlin::poll

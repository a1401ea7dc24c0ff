#pragma once

#include <cstdio>

#include "poller/CommandLine.h"

namespace quarlin::poll {

// The run itself, once the command line fitted: reads the lists, asks the
// devices, writes results and summary, and gives the exit status.
using PollFunction = int (*)(const PollOptions& options);

// The program's entry: reads the command line, prints the help or the
// version on out, or a wrong command line's message on errors, and calls
// poll at most once. Gives the exit status: 0 after help or version, 2 for
// a wrong command line, else what poll gave.
int runProgram(int argc, const char* const argv[], std::FILE* out, std::FILE* errors, PollFunction poll);

}  // namespace quarlin::poll

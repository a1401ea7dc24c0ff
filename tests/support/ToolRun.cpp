/*
 * Starts a program with standard input from /dev/null and standard output into a pipe. finish
 * collects that output until the program closes it or a time limit, counted from the start, runs
 * out; at the limit it kills the program. It then reaps the program and reports the output, the
 * running time and an exit status. If finish was never called, the destructor kills and reaps the
 * program and closes the pipe.
 */
#include "tests/support/ToolRun.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Clock.h"

extern char** environ;

namespace quarlin::test {

ToolRun::ToolRun(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the child, except the copy on descriptor 1.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    started_ = secondsNow();
    // argv[0] serves as both the path and the program name; posix_spawn does not search PATH.
    const int result = posix_spawn(&process_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed, otherwise read would never see end of file after the
    // program closes its output.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (result != 0) {
        close(output_);
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(result));
    }
}

ToolRun::~ToolRun() {
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

ToolOutcome ToolRun::finish(double limitSeconds) {
    ToolOutcome outcome;
    const double deadline = started_ + limitSeconds;
    char chunk[4096];
    for (;;) {
        const double left = deadline - secondsNow();
        pollfd entry{output_, POLLIN, 0};
        // One millisecond is added so the poll timeout never truncates to 0 while time is left; on
        // a timeout the program is killed and reading stops.
        if (left <= 0 || poll(&entry, 1, static_cast<int>(left * 1000) + 1) == 0) {
            kill(process_, SIGKILL);
            break;
        }
        const ssize_t count = read(output_, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        // End of file, or a read error other than an interrupt, ends the reading.
        if (count <= 0) break;
        outcome.output.append(chunk, static_cast<std::size_t>(count));
    }
    int status = 0;
    waitpid(process_, &status, 0);
    // Marks the program as reaped, so the destructor does not signal it again.
    process_ = -1;
    outcome.seconds = secondsNow() - started_;
    // A program ended by a signal reports 128 plus the signal number, so one killed at the limit
    // with SIGKILL (9) gives 137.
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace quarlin::test

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

#include <quarlin/snmp/polling/PollResult.h>

namespace quarlin::poll {

// "asked 120/1000, answered 100, failed 5, waiting 895".
std::string progressText(const snmp::PollProgress& progress, std::size_t devices);

// A count on one line of a terminal, written over with a carriage return at
// most five times a second, and taken off at the end.
class ProgressLine {
public:
    // out: the terminal, not owned. shown false: nothing is ever written.
    // sharedWithResults: the results go to the same terminal, so the line
    // is taken off before they are written.
    ProgressLine(std::FILE* out, bool shown, bool sharedWithResults);

    // Writes the count when the line is shown and 200 ms or more went by
    // since it was last written (now on any monotonic clock).
    void update(const snmp::PollProgress& progress, std::size_t devices, std::chrono::nanoseconds now);
    // Takes the line off, leaving the cursor at the start of an empty line;
    // the next update writes it again.
    void clear();
    // Makes room for results: clears the line when they share its terminal.
    void beforeResults();

private:
    std::FILE* out_;
    bool shown_;
    bool sharedWithResults_;
    bool written_ = false;
    std::chrono::nanoseconds lastWritten_{};
    std::size_t length_ = 0;
};

}  // namespace quarlin::poll

/*
 * Keeps a one-line progress display redrawn in place with a carriage return, at most once per
 * interval, and erased before results when it shares their stream.
 */
#include "poller/Progress.h"

namespace quarlin::poll {

namespace {

constexpr std::chrono::milliseconds kShortestInterval{200};

}  // namespace

std::string progressText(const snmp::PollProgress& progress, std::size_t devices) {
    return "asked " + std::to_string(progress.asked) + "/" + std::to_string(devices) + ", answered " +
           std::to_string(progress.answered) + ", failed " + std::to_string(progress.failed) + ", waiting " +
           std::to_string(progress.waiting);
}

ProgressLine::ProgressLine(std::FILE* out, bool shown, bool sharedWithResults)
    : out_(out), shown_(shown), sharedWithResults_(sharedWithResults) {}

void ProgressLine::update(const snmp::PollProgress& progress, std::size_t devices, std::chrono::nanoseconds now) {
    // The first update after construction or clear always writes; later ones wait until the
    // interval since the last write has passed.
    if (!shown_ || (written_ && now - lastWritten_ < kShortestInterval)) return;
    const std::string text = progressText(progress, devices);
    // Spaces cover what is left of a longer line before; no terminal control
    // sequences, which not every console understands.
    std::string line = "\r" + text;
    // A line of 40 characters followed by one of 36 gets 4 trailing spaces.
    if (length_ > text.size()) line.append(length_ - text.size(), ' ');
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    written_ = true;
    lastWritten_ = now;
    length_ = text.size();
}

void ProgressLine::clear() {
    // Nothing drawn means nothing to erase; resetting written_ lets the next update draw at once.
    if (length_ == 0) return;
    const std::string line = "\r" + std::string(length_, ' ') + "\r";
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    length_ = 0;
    written_ = false;
}

void ProgressLine::beforeResults() {
    if (sharedWithResults_) clear();
}

}  // namespace quarlin::poll

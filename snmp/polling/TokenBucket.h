#pragma once

#include <chrono>

namespace quarlin::snmp {

// Allows sends by elapsed time: tokens accrue at rate a second up to burst,
// and a send takes one. A caller woken late by a coarse timer finds the
// tokens of the whole time it slept, so the rate holds without a sleep per
// datagram.
class TokenBucket {
public:
    // rate > 0; burst >= 1. Starts full.
    TokenBucket(double rate, double burst) noexcept;

    // A token is there at now.
    bool available(std::chrono::nanoseconds now) noexcept;
    void take() noexcept;
    // How long from now until count tokens are there (at most the burst);
    // 0 when they are. Waiting for a batch rather than for each token keeps
    // a sender from waking once per datagram.
    std::chrono::nanoseconds timeUntilAvailable(std::chrono::nanoseconds now, double count = 1.0) noexcept;

private:
    void refill(std::chrono::nanoseconds now) noexcept;

    double rate_;
    double burst_;
    double tokens_;
    std::chrono::nanoseconds last_{};
    bool started_ = false;
};

}  // namespace quarlin::snmp

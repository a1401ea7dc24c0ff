/*
 * Tokens are topped up lazily from the elapsed time whenever the bucket is asked, never on a timer
 * of its own.
 */
#include "snmp/polling/TokenBucket.h"

#include <algorithm>
#include <cmath>

namespace quarlin::snmp {

TokenBucket::TokenBucket(double rate, double burst) noexcept : rate_(rate), burst_(burst), tokens_(burst) {}

void TokenBucket::refill(std::chrono::nanoseconds now) noexcept {
    // A clock reading earlier than the last one adds nothing and does not move last_, so time
    // never runs backwards here.
    if (started_ && now > last_) {
        const double elapsedSeconds = std::chrono::duration<double>(now - last_).count();
        tokens_ = std::min(burst_, tokens_ + elapsedSeconds * rate_);
    }
    // The first call only records the time, because the bucket starts full.
    if (!started_ || now > last_) {
        last_ = now;
        started_ = true;
    }
}

bool TokenBucket::available(std::chrono::nanoseconds now) noexcept {
    refill(now);
    return tokens_ >= 1.0;
}

void TokenBucket::take() noexcept { tokens_ -= 1.0; }

std::chrono::nanoseconds TokenBucket::timeUntilAvailable(std::chrono::nanoseconds now, double count) noexcept {
    refill(now);
    // Example: with rate 1000, burst 20, 2 tokens and count 5, the wait is (5 - 2) / 1000 = 3 ms,
    // rounded up to whole nanoseconds.
    const double wanted = std::max(1.0, std::min(count, burst_));
    if (tokens_ >= wanted) {
        return std::chrono::nanoseconds{0};
    }
    const double seconds = (wanted - tokens_) / rate_;
    return std::chrono::nanoseconds{static_cast<std::int64_t>(std::ceil(seconds * 1e9))};
}

}  // namespace quarlin::snmp

#pragma once

#include <cstddef>
#include <cstdint>

namespace quarlin::snmp {

// Why a cursor stopped reading: the rule that rejected the data.
enum class ReadFailure : std::uint8_t {
    None,
    // A read would have passed the end of the data.
    PastEnd,
    // The indefinite length octet 0x80, which SNMP never sends.
    IndefiniteLength,
    // A value length above 65535, more than a value can hold.
    ValueTooLong,
    // A message whose outer length claims more octets than the datagram holds.
    MessageLongerThanDatagram,
    // A binding list whose length claims more octets than remain.
    ListLongerThanDatagram,
};

// A non-owning view of received octets that knows where they end.
//
// Every read either succeeds and advances, or would pass the end: then it
// consumes nothing, yields zero or null, and the cursor fails. The failure is
// sticky, so a decoder reads a whole structure in straight-line code and tests
// failed() once at the end.
class ReadCursor {
public:
    ReadCursor(const std::uint8_t* data, std::size_t size) noexcept
        : start_(data), position_(data), end_(data + size) {}

    // The octet at the cursor, then one step on; 0 at the end.
    std::uint8_t readOctet() noexcept;

    // The next count octets, then past them; null when fewer remain.
    const std::uint8_t* take(std::size_t count) noexcept;

    // Marks the data as malformed; nothing more is read. The first reason
    // given is the one kept.
    void fail(ReadFailure reason) noexcept {
        if (!failed()) {
            failure_ = reason;
        }
    }

    bool failed() const noexcept { return failure_ != ReadFailure::None; }
    ReadFailure failure() const noexcept { return failure_; }
    std::size_t remaining() const noexcept { return failed() ? 0 : static_cast<std::size_t>(end_ - position_); }
    // Octets consumed since the start of the data.
    std::size_t offset() const noexcept { return static_cast<std::size_t>(position_ - start_); }

private:
    const std::uint8_t* start_;
    const std::uint8_t* position_;
    const std::uint8_t* end_;
    ReadFailure failure_ = ReadFailure::None;
};

// Defined here, not in a source file of their own: every decoder reads each
// octet through them, and a call across files for each would cost more than
// the read itself.
inline std::uint8_t ReadCursor::readOctet() noexcept {
    if (failed() || position_ == end_) {
        fail(ReadFailure::PastEnd);
        return 0;
    }
    return *position_++;
}

inline const std::uint8_t* ReadCursor::take(std::size_t count) noexcept {
    if (failed() || count > static_cast<std::size_t>(end_ - position_)) {
        fail(ReadFailure::PastEnd);
        return nullptr;
    }
    const std::uint8_t* taken = position_;
    position_ += count;
    return taken;
}

}  // namespace quarlin::snmp

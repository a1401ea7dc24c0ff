/*
 * Reads octets from a fixed buffer and keeps the first reason a read failed. Once failed,
 * readOctet returns 0 and take returns null, so a decoder can keep reading and check failed() once
 * at the end.
 */
#include <quarlin/snmp/ber/ReadCursor.h>

namespace quarlin::snmp {

ReadCursor::ReadCursor(const std::uint8_t* data, std::size_t size) noexcept
    : start_(data), position_(data), end_(data + size) {}

std::uint8_t ReadCursor::readOctet() noexcept {
    if (failed() || position_ == end_) {
        fail(ReadFailure::PastEnd);
        return 0;
    }
    return *position_++;
}

const std::uint8_t* ReadCursor::take(std::size_t count) noexcept {
    // count is compared with the octets left rather than added to position_, so a huge count
    // cannot carry the pointer past end_.
    if (failed() || count > static_cast<std::size_t>(end_ - position_)) {
        fail(ReadFailure::PastEnd);
        return nullptr;
    }
    const std::uint8_t* taken = position_;
    position_ += count;
    return taken;
}

void ReadCursor::fail(ReadFailure reason) noexcept {
    // Only the first failure is recorded; later failures leave it unchanged.
    if (!failed()) {
        failure_ = reason;
    }
}

}  // namespace quarlin::snmp

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace snmp {

// The owned content octets of a string-like value (octet strings, IpAddress,
// Opaque, object identifiers). The count is kept by the value itself.
//
// Short contents (communities, most identifiers, addresses) are kept inline,
// so decoding a typical message allocates nothing for them; longer ones go to
// the heap.
class OctetContent {
public:
    OctetContent() noexcept = default;
    OctetContent(const OctetContent&) = delete;
    OctetContent& operator=(const OctetContent&) = delete;
    OctetContent(OctetContent&&) noexcept = default;
    OctetContent& operator=(OctetContent&&) noexcept = default;
    ~OctetContent() = default;

    // Replaces the content by a copy of count octets.
    void assign(const std::uint8_t* octets, std::size_t count);

    const std::uint8_t* data() const noexcept { return heap_ ? heap_.get() : inline_; }

private:
    static constexpr std::size_t kInlineCapacity = 24;

    std::uint8_t inline_[kInlineCapacity] = {};
    std::unique_ptr<std::uint8_t[]> heap_;
};

}  // namespace snmp

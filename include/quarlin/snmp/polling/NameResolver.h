#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/Endpoint.h>

namespace quarlin::snmp {

// Looks host names up on threads of its own, several at once, so that one
// slow name never holds up the others or the caller. Address literals need
// no lookup: use parseAddress for them.
//
// A name's endpoint is its first IPv4 address, else its first IPv6 address.
class NameResolver {
public:
    struct Answer {
        // As given to lookUp.
        std::size_t ticket = 0;
        // Nothing when the name has no address.
        std::optional<Endpoint> endpoint;
    };

    // threads: lookups at once, at least 1.
    explicit NameResolver(std::size_t threads = 16);
    // Waits for the lookups in progress; those not started are dropped.
    ~NameResolver();
    NameResolver(const NameResolver&) = delete;
    NameResolver& operator=(const NameResolver&) = delete;

    // Queues name; its answer comes back with ticket and port.
    void lookUp(std::size_t ticket, const std::string& name, std::uint16_t port);
    // The answers that came since the last call, without waiting.
    std::vector<Answer> takeAnswers();
    // Lookups queued or in progress whose answers were not taken yet.
    std::size_t outstanding() const;

private:
    class Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace quarlin::snmp

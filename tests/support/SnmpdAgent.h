#pragma once

#include <sys/types.h>
#include <string>

namespace quarlin::test {

// Debian's snmpd in the test's private network, serving udp:127.0.0.1:161
// or the endpoints given (snmpd's own list, such as
// "udp:127.0.0.1:161,udp6:[::1]:161"; "udp:161" serves every local address
// and answers from the one asked), with a configuration of the test's own
// and its files in a temporary folder; it is stopped at destruction. The
// endpoints must take in 127.0.0.1:161, where its start is probed.
class SnmpdAgent {
public:
    static constexpr char kProgram[] = "/usr/sbin/snmpd";
    static bool installed();

    // Starts snmpd with configuration and returns once it answers a
    // GetRequest under community. Throws std::runtime_error, with the
    // agent's log, when it does not start.
    SnmpdAgent(const std::string& configuration, const std::string& community,
               const std::string& endpoints = "udp:127.0.0.1:161");
    ~SnmpdAgent();

    SnmpdAgent(const SnmpdAgent&) = delete;
    SnmpdAgent& operator=(const SnmpdAgent&) = delete;

private:
    void waitUntilAnswering(const std::string& community);
    std::string log() const;

    std::string directory_;
    pid_t process_ = -1;
};

}  // namespace quarlin::test

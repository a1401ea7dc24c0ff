/*
 * Runs snmpd as a child process for a test. The constructor writes the configuration into a fresh
 * temporary folder, starts snmpd in the foreground with its log in that folder and its standard
 * streams on /dev/null, then probes it with the tool's GetRequest until one is answered. The
 * destructor stops a still-running child with SIGTERM, waits for it and removes the folder.
 * process_ is -1 whenever there is no child left to stop.
 */
#include "tests/support/SnmpdAgent.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <quarlin/snmp/transport/UdpTransport.h>
#include "tests/fixtures/Datagrams.h"
#include "tests/fixtures/Octets.h"
#include "tests/support/UdpPeer.h"

extern char** environ;

namespace quarlin::test {
namespace {

constexpr auto kAgentPort = static_cast<std::uint16_t>(quarlin::snmp::kSnmpAgentPort);
// 100 probes with a 100 ms wait each bound the start-up wait at about the 10 seconds given in the
// timeout message.
constexpr int kProbes = 100;
constexpr int kProbeWaitMilliseconds = 100;

}  // namespace

bool SnmpdAgent::installed() { return access(kProgram, X_OK) == 0; }

SnmpdAgent::SnmpdAgent(const std::string& configuration, const std::string& community, const std::string& endpoints) {
    char directory[] = "/tmp/quarlin-snmpd-XXXXXX";
    if (mkdtemp(directory) == nullptr) throw std::runtime_error("cannot make a folder for snmpd");
    directory_ = directory;
    // The temporary ofstream is closed at the end of this statement, before snmpd reads the file.
    std::ofstream(directory_ + "/snmpd.conf") << configuration;

    const std::string configPath = directory_ + "/snmpd.conf";
    const std::string logPath = directory_ + "/snmpd.log";
    // -f keeps snmpd in the foreground, so process_ is the agent itself and can be stopped and
    // reaped; -Lf sends its log to logPath, which log() reads back.
    std::vector<std::string> arguments{kProgram, "-f", "-Lf", logPath, "-C", "-c", configPath, endpoints};
    // No MIB files to parse, and the agent's persistent files in its folder.
    std::vector<std::string> environment{"MIBS=", "MIBDIRS=" + directory_ + "/no-mibs",
                                         "SNMP_PERSISTENT_DIR=" + directory_ + "/persistent"};
    // The inherited environment follows the three settings above.
    for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);

    std::vector<char*> argv;
    // posix_spawn takes char* const*, and the strings in arguments and environment outlive the
    // call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // kProgram is an absolute path; posix_spawn does no PATH search.
    const int result = posix_spawn(&process_, kProgram, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        process_ = -1;
        throw std::runtime_error(std::string("cannot start ") + kProgram);
    }
    waitUntilAnswering(community);
}

SnmpdAgent::~SnmpdAgent() {
    // process_ is positive only for a child not yet reaped; SIGTERM then waitpid stops it and
    // collects its status.
    if (process_ > 0) {
        kill(process_, SIGTERM);
        waitpid(process_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void SnmpdAgent::waitUntilAnswering(const std::string& community) {
    UdpPeer manager;
    // The tool's own request serves as the probe.
    const quarlin::test::Octets probe = quarlin::test::toolRequestOctets(community);
    for (int i = 0; i < kProbes; ++i) {
        // WNOHANG checks without blocking whether snmpd has already exited; if it has, the child
        // is reaped here, so process_ becomes -1.
        if (waitpid(process_, nullptr, WNOHANG) == process_) {
            process_ = -1;
            throw std::runtime_error("snmpd ended at start; its log:\n" + log());
        }
        manager.sendTo(kAgentPort, probe);
        // Any datagram received within 100 ms counts as an answer; its content is not checked.
        if (manager.receive(kProbeWaitMilliseconds)) return;
    }
    throw std::runtime_error("snmpd did not answer within 10 seconds; its log:\n" + log());
}

std::string SnmpdAgent::log() const {
    std::ostringstream text;
    // Reads the whole log file; an unreadable log gives an empty text.
    text << std::ifstream(directory_ + "/snmpd.log").rdbuf();
    return text.str();
}

}  // namespace quarlin::test

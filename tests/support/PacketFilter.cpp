/*
 * Loads nftables rules by running nft on a rules file and reports any failure as text. The rules
 * are written to a fresh temporary folder, and nft reads them with both its output streams going
 * to a log there. A failed start or a non-zero exit builds the message from the rules and the log.
 * Once the folder is made, it is removed on every path.
 */
#include "tests/support/PacketFilter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quarlin::test {

namespace {

constexpr char kNft[] = "/usr/sbin/nft";

}  // namespace

bool packetFilterInstalled() { return access(kNft, X_OK) == 0; }

std::string applyPacketFilter(const std::string& rules) {
    char directory[] = "/tmp/quarlin-nft-XXXXXX";
    if (mkdtemp(directory) == nullptr) return "cannot make a folder for the rules";
    const std::string rulesPath = std::string(directory) + "/rules.nft";
    const std::string logPath = std::string(directory) + "/nft.log";
    // The temporary ofstream is flushed and closed at the end of this statement, before nft reads
    // the file.
    std::ofstream(rulesPath) << rules;

    std::vector<std::string> arguments{kNft, "-f", rulesPath};
    std::vector<char*> argv;
    // argv points into arguments, which must stay alive until posix_spawn returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to the log, then standard error is made a copy of it, so the log holds
    // both; the order of these two actions matters.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t process = -1;
    const int started = posix_spawn(&process, kNft, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    std::string failure;
    if (started != 0) {
        failure = std::string("cannot start ") + kNft;
    } else if (waitpid(process, &status, 0) != process || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ostringstream log;
        log << std::ifstream(logPath).rdbuf();
        failure = "nft rejected the rules:\n" + rules + "\n" + log.str();
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return failure;
}

}  // namespace quarlin::test

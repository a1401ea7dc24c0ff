/*
 * Moves the process into network and mount namespaces of its own and prepares them for tests. The
 * root mount is first made private, so later bind mounts stay inside the new mount namespace. The
 * loopback interface is then brought up, and the hosts, resolver and name-service files are
 * covered by bind mounts of files written to a temporary folder. Each step returns an empty text
 * on success or a message with errno's description, and the sequence stops at the first failure.
 */
#include "tests/support/PrivateNetwork.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quarlin::test {
namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string bringLoopbackUp() {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0) return failure("socket for the loopback interface");
    ifreq request{};
    // The request is zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    std::string result;
    // The current flags are read first and IFF_UP is added to them, so the interface's other flags
    // are kept.
    if (ioctl(handle, SIOCGIFFLAGS, &request) != 0) {
        result = failure("reading the loopback interface's flags");
    } else {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (ioctl(handle, SIOCSIFFLAGS, &request) != 0) result = failure("bringing the loopback interface up");
    }
    close(handle);
    return result;
}

// Writes text to a new file in directory and mounts it over target; the
// file itself is removed again, the mount keeps it alive.
std::string replaceFile(const std::string& directory, const char* name, const char* text, const char* target) {
    const std::string path = directory + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return failure("writing " + path);
    std::fputs(text, file);
    std::fclose(file);
    std::string result;
    if (mount(path.c_str(), target, nullptr, MS_BIND, nullptr) != 0) {
        result = failure(std::string("mounting over ") + target);
    }
    // The path is removed also when mounting failed, so no file is left in the folder.
    std::remove(path.c_str());
    return result;
}

std::string replaceNameResolution() {
    char directory[] = "/tmp/quarlin-network-XXXXXX";
    if (mkdtemp(directory) == nullptr) return failure("making a temporary folder");
    // Both localhost and kAgentHostName map to 127.0.0.1.
    const std::string hosts = std::string("127.0.0.1\tlocalhost\n127.0.0.1\t") + kAgentHostName + "\n";
    std::string result = replaceFile(directory, "hosts", hosts.c_str(), "/etc/hosts");
    if (result.empty()) {
        // Port 53 of this namespace's loopback: nobody listens, a query is refused at once.
        result = replaceFile(directory, "resolv.conf", "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n",
                             "/etc/resolv.conf");
    }
    if (result.empty()) {
        // Host lookups try the hosts file first, then DNS through the resolver file written above.
        result = replaceFile(directory, "nsswitch.conf", "hosts: files dns\n", "/etc/nsswitch.conf");
    }
    // rmdir only removes an empty folder, and each replaceFile call has removed the file it wrote.
    rmdir(directory);
    return result;
}

}  // namespace

std::string enterPrivateNetwork() {
    if (geteuid() != 0) {
        return "These tests make a private network namespace and must run as root.";
    }
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) return failure("unshare(CLONE_NEWNET | CLONE_NEWNS)");
    // Mounts made from here on stay inside this mount namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failure("making / private");
    // A new network namespace starts with its loopback interface down, so it is brought up before
    // tests use 127.0.0.1.
    std::string result = bringLoopbackUp();
    if (result.empty()) result = replaceNameResolution();
    return result;
}

}  // namespace quarlin::test

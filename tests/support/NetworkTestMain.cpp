// The entry of every test program that needs a network: the tests run in a
// private network namespace of their own (see PrivateNetwork.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/PrivateNetwork.h"

namespace {

// CTest counts this status as a skipped test (tests/CMakeLists.txt sets it).
constexpr int kSkipped = QUARLIN_SKIPPED_STATUS;

// Without root these tests cannot run at all. A developer's machine then
// skips them, so the unit tests stay usable without root; in CI (CI=true,
// as CI runners set it) they must run, so it is a failure there.
int withoutRoot() {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) {
        std::fprintf(stderr, "These tests make a private network namespace and need root: in CI they must run.\n");
        return 1;
    }
    std::fprintf(stderr, "Skipped: these tests make a private network namespace and need root (run them as root).\n");
    return kSkipped;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no network, and no root.
    if (!GTEST_FLAG_GET(list_tests)) {
        if (geteuid() != 0) return withoutRoot();
        const std::string failure = quarlin::test::enterPrivateNetwork();
        if (!failure.empty()) {
            std::fprintf(stderr, "No private network for the tests: %s\n", failure.c_str());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}

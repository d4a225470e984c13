#include "frontend/heldstderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What descriptor 2 received while `write` ran, with ZUVEL_DEBUG as given (nullptr: unset).
std::string stderrOf(const char* debug, void (*write)()) {
    char name[] = "/tmp/zuvel-stderr-XXXXXX";
    const int file = mkstemp(name);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    if (debug)
        setenv("ZUVEL_DEBUG", debug, 1);
    else
        unsetenv("ZUVEL_DEBUG");
    write();
    unsetenv("ZUVEL_DEBUG");
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string got(4096, '\0');
    got.resize(size_t(pread(file, got.data(), got.size(), 0)));
    close(file);
    unlink(name);
    return got;
}

void heldAndAfter() {
    {
        frontend::HeldStderr held;
        const char noise[] = "XDG_RUNTIME_DIR is invalid\n";
        (void)!::write(STDERR_FILENO, noise, std::strlen(noise));
        frontend::HeldStderr inner;  // a hold inside another keeps the outer one's buffer
        (void)!::write(STDERR_FILENO, "more\n", 5);
    }
    (void)!::write(STDERR_FILENO, "zuvel: after\n", 13);
}

// What the libraries write while descriptor 2 is held is dropped, or written out after all
// with ZUVEL_DEBUG=1; what comes after the hold goes out as ever.
TEST(HeldStderr, DropsTheLibrariesNoiseUnlessDebugging) {
    EXPECT_EQ(stderrOf(nullptr, heldAndAfter), "zuvel: after\n");
    EXPECT_EQ(stderrOf("0", heldAndAfter), "zuvel: after\n");
    EXPECT_EQ(stderrOf("1", heldAndAfter), "XDG_RUNTIME_DIR is invalid\nmore\nzuvel: after\n");
}

}  // namespace

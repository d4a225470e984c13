#include "frontend/heldstderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace frontend {

namespace {

int gDepth = 0;  // holds alive: only the outermost one moves descriptor 2

bool debugging() {
    const char* debug = std::getenv("ZUVEL_DEBUG");
    return debug && std::strcmp(debug, "1") == 0;
}

}  // namespace

HeldStderr::HeldStderr() {
    if (gDepth++ > 0) return;
    std::fflush(stderr);
    // A file in memory rather than a pipe: a pipe full of complaints would stop the writer.
    held_ = memfd_create("zuvel-stderr", MFD_CLOEXEC);
    if (held_ < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        close(held_);
        saved_ = held_ = -1;
    }
}

HeldStderr::~HeldStderr() {
    --gDepth;
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    if (debugging() && lseek(held_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(held_, buffer, sizeof buffer)) > 0;)
            if (write(STDERR_FILENO, buffer, size_t(n)) != n) break;
    }
    close(held_);
}

}  // namespace frontend

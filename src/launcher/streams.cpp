// The launcher's standard streams.
#include "launcher/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace launcher {

void holdClosedStreams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", O_RDONLY);
        // open gives the lowest free number, so going upward from 0 it normally lands on fd itself
        // and needs no move; closing it then would free the stream again.
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

int writeReport(std::string_view report) {
    while (!report.empty()) {
        const ssize_t n = write(STDOUT_FILENO, report.data(), report.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) return 0;
        // A write that takes nothing counts as a failure too; retrying it could loop on the same
        // bytes without end.
        if (n <= 0) {
            sayLine(std::string("zuvel: the report cannot be written to standard output: ") +
                    (n < 0 ? std::strerror(errno) : "nothing was taken"));
            return 1;
        }
        // A write may take only part: of 5000 bytes with 4096 taken, the next round offers the
        // last 904.
        report.remove_prefix(size_t(n));
    }
    return 0;
}

void sayLine(std::string_view line) {
    const std::string text = std::string(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void show(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace launcher

/*
 * Reads a descriptor in 4096-byte pieces until read returns zero or an error, retrying only
 * interrupted reads.
 */
#include "device/read_all.h"

#include <unistd.h>

#include <cerrno>

namespace sim {

std::string readAll(int fd, bool* failed) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A zero count is the end, so failed is false; any other error sets it.
            if (failed) *failed = n < 0;
            return text;
        }
    }
}

}  // namespace sim

/*
 * Overrides fsync and renameat2 in the test program. Each override stops the process with SIGSTOP
 * when its stall point is armed, then calls the next definition that dlsym finds. stallAt arms one
 * point, and the first call that reaches it disarms it again, so a single arming stops the process
 * once.
 */
#include "planted_stalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>

namespace testing_support {
namespace {

std::atomic<StallPoint> armed{StallPoint::none};

void stallIfArmed(StallPoint point) {
    StallPoint expected = point;
    // The compare-exchange disarms only a matching point, so when threads race, exactly one of
    // them stops.
    if (armed.compare_exchange_strong(expected, StallPoint::none)) raise(SIGSTOP);
}

template <class F>
F* next(const char* name) {
    return reinterpret_cast<F*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void stallAt(StallPoint point) {
    armed = point;
}

}  // namespace testing_support

extern "C" {

int fsync(int fd) {
    struct stat status {};
    // Only regular files stall, so syncing a directory or a pipe passes through.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        testing_support::stallIfArmed(testing_support::StallPoint::flushingReplacement);
    // The next definition is looked up once, on the first call.
    static auto* real = testing_support::next<int(int)>("fsync");
    return real(fd);
}

int renameat2(int from, const char* fromName, int to, const char* toName, unsigned flags) {
    testing_support::stallIfArmed(testing_support::StallPoint::replacing);
    static auto* real = testing_support::next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(from, fromName, to, toName, flags);
}

}  // extern "C"

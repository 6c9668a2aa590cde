/*
 * Implements both locks on the same ".lock" file: FileWriteLock with flock, and CommitSection with
 * an open-file-description record lock on its first byte; on Linux the two kinds do not interfere.
 * Both wait through waitFor, which retries a non-blocking attempt and naps between tries. The
 * first byte records whether a writer in the section finished: '1' while writing, '0' when done.
 */
#include <Foundation/file_lock.h>
#include <Foundation/file_replacement.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Foundation {

namespace {

using Clock = std::chrono::steady_clock;

// A holder that drops its lock without closing the file is noticed this
// late at most; closing (which every writer here does) wakes the waiters at
// once.
constexpr std::chrono::milliseconds longestNap{20};
// How long CommitSection waits; FileWriteLock takes its wait from the caller.
constexpr std::chrono::milliseconds commitSectionWait{1000};

enum class Outcome { locked, timedOut, failed };

// Tries `attempt` until it succeeds, fails other than by contention, or the
// wait runs out, waking whenever someone closes the lock file.
template <class Attempt>
Outcome waitFor(int fd, std::chrono::milliseconds wait, Attempt attempt) {
    // An uncontended lock is taken before any watch is set up.
    if (attempt()) return Outcome::locked;
    // Only contention, or an interrupted call, is worth waiting out; any other error fails at
    // once.
    if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR) return Outcome::failed;
    const Clock::time_point deadline = Clock::now() + wait;
    device::FileDescriptor watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (watch) {
        std::string self = "/proc/self/fd/" + std::to_string(fd);
        // Watching the descriptor's /proc link watches the lock file itself, so a close of it by
        // any process wakes the loop; without a watch the loop only naps.
        if (::inotify_add_watch(watch.get(), self.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
            watch = device::FileDescriptor();
    }
    for (;;) {
        if (attempt()) return Outcome::locked;
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR) return Outcome::failed;
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) return Outcome::timedOut;
        int nap = static_cast<int>(std::min(remaining, longestNap).count());
        pollfd event{watch.get(), POLLIN, 0};
        ::poll(&event, watch ? 1 : 0, nap);
        if (watch && (event.revents & POLLIN)) {
            char drained[4096];
            // The watch is non-blocking, so this stops once every queued event is read, and the
            // next poll waits afresh.
            while (::read(watch.get(), drained, sizeof drained) > 0) {
            }
        }
    }
}

bool setRecordLock(int fd, short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &region) == 0;
}

}  // namespace

device::FileDescriptor openLockFile(int folder, std::string_view name) {
    std::string lockName = std::string(name) + ".lock";
    device::FileDescriptor fd(
        ::openat(folder, lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat status {};
    // O_NONBLOCK keeps a planted pipe from blocking the open; the type check then rejects it.
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    // One made before lock files were kept private.
    if ((status.st_mode & 07777) != 0600 && status.st_uid == ::geteuid()) ::fchmod(fd.get(), 0600);
    return fd;
}

FileWriteLock::FileWriteLock(std::string_view phonePath, std::chrono::milliseconds wait) {
    std::optional<FolderEntry> entry = openFolderOf(phonePath);
    if (!entry) return;
    fd_ = openLockFile(entry->folder.get(), entry->name);
    if (!fd_) return;
    Outcome outcome = waitFor(fd_.get(), wait, [&] { return ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0; });
    held_ = outcome == Outcome::locked;
    timedOut_ = outcome == Outcome::timedOut;
    if (!held_) fd_ = device::FileDescriptor();
}

CommitSection::CommitSection(int folder, std::string_view name) : fd_(openLockFile(folder, name)) {
    if (fd_)
        held_ =
            waitFor(fd_.get(), commitSectionWait, [&] { return setRecordLock(fd_.get(), F_WRLCK); }) == Outcome::locked;
}

CommitSection::~CommitSection() {
    if (held_) setRecordLock(fd_.get(), F_UNLCK);
}

bool CommitSection::mayHoldLeftovers() const {
    char mark = '1';
    // A new, empty lock file yields no byte and so counts as possibly holding leftovers; only a
    // '0' says the last writer finished.
    return !fd_ || ::pread(fd_.get(), &mark, 1, 0) != 1 || mark != '0';
}

void CommitSection::markWriting() {
    if (fd_) ::pwrite(fd_.get(), "1", 1, 0);
}

void CommitSection::markDone() {
    // Without the section, another writer may be inside it.
    if (held_) ::pwrite(fd_.get(), "0", 1, 0);
}

}  // namespace Foundation

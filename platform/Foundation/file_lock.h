// The advisory lock of a file that several processes rewrite whole: an
// exclusive flock(2) on "<file>.lock" beside it. Everything that reads,
// merges and replaces such a file (the preferences daemon, a settings store)
// holds it across those steps, so that no writer's change is lost.
#pragma once

#include <chrono>
#include <string_view>

namespace Foundation {

class FileWriteLock {
public:
    static constexpr std::chrono::milliseconds defaultWait{1000};

    // Waits at most `wait` for the lock of the file at a phone path. Once
    // held, the temporary files that killed writers left beside the file are
    // removed: no other writer is in the middle of a write then.
    explicit FileWriteLock(std::string_view phonePath, std::chrono::milliseconds wait = defaultWait);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    // False when the wait ran out (a writer stopped while holding it) or the
    // lock file can't be opened; the caller then goes on without it.
    bool held() const { return held_; }
    // Whether the lock was not held because the wait ran out.
    bool timedOut() const { return timedOut_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool timedOut_ = false;
};

}  // namespace Foundation

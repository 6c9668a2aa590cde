// The locks of a file that several processes rewrite whole, both on
// "<file>.lock" beside it, which only its owner may open (0600) and which is
// never reached through a symlink.
//
// FileWriteLock: an exclusive flock(2) that everything that reads, merges
// and replaces such a file (the preferences daemon, a settings store) holds
// across those steps, so that writers rarely have to merge twice. The wait
// for it is bounded: a writer stopped while holding it delays the others by
// the wait at most; they then go on without it, which file_update.h makes
// safe. Nothing of a wait outlives it: no thread, no descriptor.
//
// CommitSection: the short section of file_update.h in which a writer
// checks that the file is still the one it read and replaces it.
#pragma once

#include <device/file_io.h>

#include <chrono>
#include <string_view>

namespace Foundation {

class FileWriteLock {
public:
    static constexpr std::chrono::milliseconds defaultWait{1000};

    // Waits at most `wait` for the lock of the file at a phone path.
    explicit FileWriteLock(std::string_view phonePath, std::chrono::milliseconds wait = defaultWait);

    // False when the wait ran out (a writer stopped while holding it) or the
    // lock file can't be opened; the caller then goes on without it.
    bool held() const { return held_; }
    // Whether the lock was not held because the wait ran out.
    bool timedOut() const { return timedOut_; }

private:
    device::FileDescriptor fd_;  // closing it drops the lock
    bool held_ = false;
    bool timedOut_ = false;
};

class CommitSection {
public:
    // Enters the section of the file `name` in the open folder `folder`,
    // waiting a second at most for a writer inside it; one stopped there
    // longer is gone on without.
    CommitSection(int folder, std::string_view name);
    ~CommitSection();
    CommitSection(const CommitSection&) = delete;
    CommitSection& operator=(const CommitSection&) = delete;

    // Whether a writer may have died inside the section, leaving its
    // temporary file: one marked writing and never done.
    bool mayHoldLeftovers() const;
    void markWriting();
    void markDone();

private:
    device::FileDescriptor fd_;
    bool held_ = false;
};

// The lock file of `name` in `folder`, opened for reading and writing;
// made 0600 when new. None when it is no regular file (a planted link or
// pipe).
device::FileDescriptor openLockFile(int folder, std::string_view name);

}  // namespace Foundation

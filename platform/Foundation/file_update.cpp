#include <Foundation/file_access.h>
#include <Foundation/file_lock.h>
#include <Foundation/file_replacement.h>
#include <Foundation/file_update.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Foundation {

namespace {

constexpr int maximumAttempts = 64;
constexpr mode_t newFileMode = 0644;

// The file as one attempt found it. Its descriptor stays open until the
// attempt ends, so that its inode cannot be reused by another file meanwhile
// and "still the same file" is a plain comparison.
struct Base {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = newFileMode;
    device::FileDescriptor pin;
    std::optional<std::string> contents;

    bool is(const struct stat& status) const { return exists && status.st_dev == device && status.st_ino == inode; }
};

// Fails only for what no update may replace: a folder, or a lookup that
// went wrong in another way than a missing file.
bool readBase(int folder, const std::string& name, size_t maximumSize, Base& base) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(status.st_mode)) return false;
    base.exists = true;
    base.device = status.st_dev;
    base.inode = status.st_ino;
    if (!S_ISREG(status.st_mode)) return true;  // a link, a pipe: unreadable, and replaced as it stands
    base.pin = device::FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!base.pin || ::fstat(base.pin.get(), &opened) != 0) return true;
    if (S_ISDIR(opened.st_mode)) return false;
    // What was opened is what counts: it may have been replaced since the
    // lookup.
    base.device = opened.st_dev;
    base.inode = opened.st_ino;
    base.mode = opened.st_mode & 07777;
    base.contents = readOpenFile(base.pin.get(), maximumSize);
    return true;
}

bool identityAt(int folder, const std::string& name, struct stat& status) {
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

enum class Commit { done, stale, failed };

// Puts the replacement in the file's place if the file is still `base`.
// Runs inside the commit section.
Commit commit(int folder, const std::string& name, const Base& base, ReplacementFile& replacement) {
    struct stat current {};
    bool exists = identityAt(folder, name, current);
    if (!exists && errno != ENOENT) return Commit::failed;
    if (exists != base.exists || (exists && !base.is(current))) return Commit::stale;
    if (!replacement.link()) return Commit::failed;
    const char* temporary = replacement.temporaryName().c_str();

    if (!base.exists) {
        if (::renameat2(folder, temporary, folder, name.c_str(), RENAME_NOREPLACE) == 0) {
            replacement.forgetTemporaryName();
            return Commit::done;
        }
        if (errno == EEXIST) return Commit::stale;
        if (errno != EINVAL) return Commit::failed;
        // No exchange here: the check above, in the section, has to do.
        if (::renameat(folder, temporary, folder, name.c_str()) != 0) return Commit::failed;
        replacement.forgetTemporaryName();
        return Commit::done;
    }

    if (::renameat2(folder, temporary, folder, name.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL) return Commit::failed;
        if (::renameat(folder, temporary, folder, name.c_str()) != 0) return Commit::failed;
        replacement.forgetTemporaryName();
        return Commit::done;
    }
    // The temporary name now holds the file that was displaced.
    struct stat displaced {};
    if (identityAt(folder, temporary, displaced) && base.is(displaced)) return Commit::done;
    // Another writer replaced the file in between: its file goes back, and
    // this write merges into it. (Should a third writer have built on this
    // write's file in the moment it stood there, the file it then swaps
    // out is that one's; only a writer stopped inside the section for
    // longer than the section's wait lets that happen.)
    ::renameat2(folder, temporary, folder, name.c_str(), RENAME_EXCHANGE);
    return Commit::stale;
}

}  // namespace

FileUpdate updateSharedFile(std::string_view phonePath, size_t maximumSize, const FileChange& change) {
    FileUpdate result;
    std::optional<FolderEntry> entry = openFolderOf(phonePath);
    if (!entry) return result;
    const int folder = entry->folder.get();
    const std::string& name = entry->name;

    for (int attempt = 0; attempt < maximumAttempts; ++attempt) {
        Base base;
        if (!readBase(folder, name, maximumSize, base)) return result;
        result.contents = base.contents;
        std::optional<std::string> changed = change(base.contents);
        if (!changed) {
            result.outcome = FileUpdateOutcome::unchanged;
            return result;
        }
        ReplacementFile replacement(folder, name);
        if (!replacement || !replacement.write(*changed, base.mode)) return result;

        Commit outcome;
        {
            CommitSection section(folder, name);
            if (section.mayHoldLeftovers()) removeLeftoverReplacements(folder, name);
            section.markWriting();
            outcome = commit(folder, name, base, replacement);
            replacement.removeTemporaryName();
            section.markDone();
        }
        if (outcome == Commit::failed) return result;
        if (outcome == Commit::done) {
            syncFolder(folder);
            result.outcome = FileUpdateOutcome::written;
            result.contents = std::move(changed);
            return result;
        }
    }
    return result;
}

}  // namespace Foundation

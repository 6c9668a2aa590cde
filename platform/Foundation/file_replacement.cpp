/*
 * Creates a replacement file for a target, names it beside the target under a recognizable
 * temporary name, and sweeps away such names left by dead writers. ReplacementFile prefers an
 * unnamed O_TMPFILE file that link() names only when it is complete, and otherwise makes a named
 * one exclusively; either way it holds flock on it from creation until destruction.
 * removeLeftoverReplacements relies on that lock: a temporary file it can lock has no living
 * writer. openFolderOf gives these functions the folder descriptor and name they work on.
 */
#include <Foundation/file_replacement.h>

#include <device/device_root.h>
#include <device/file_io.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

namespace Foundation {

namespace {

constexpr size_t randomCharacters = 6;

std::string randomSuffix() {
    // 62 characters, so each random byte picks one by its remainder modulo 62.
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[randomCharacters];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        for (unsigned char& c : random) c = static_cast<unsigned char>(std::rand());
    std::string suffix;
    for (unsigned char c : random) suffix += alphabet[c % (sizeof alphabet - 1)];
    return suffix;
}

// For prefs.plist this gives names like .prefs.plist.aB3xY9.
std::string temporaryNameFor(std::string_view name) {
    return "." + std::string(name) + "." + randomSuffix();
}

// A file that no one can open yet; null where the file system has none.
device::FileDescriptor unnamedFile(int folder) {
    return device::FileDescriptor(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
}

}  // namespace

std::optional<FolderEntry> openFolderOf(std::string_view phonePath) {
    device::PathInFolder path = device::resolveFolder(phonePath);
    // An empty name, . or .. names no file that could be replaced.
    if (path.folder.empty() || path.name.empty() || path.name == "." || path.name == "..") return std::nullopt;
    device::FileDescriptor folder(::open(path.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return std::nullopt;
    return FolderEntry{std::move(folder), std::string(path.name)};
}

ReplacementFile::ReplacementFile(int folder, std::string_view name) : folder_(folder), name_(name) {
    fd_ = unnamedFile(folder);
    if (!fd_) {
        // Named from the start; the lock below keeps it from being taken
        // for a leftover.
        for (int attempt = 0; attempt < 100 && !fd_; ++attempt) {
            std::string candidate = temporaryNameFor(name_);
            fd_ = device::FileDescriptor(
                ::openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (fd_) temporaryName_ = std::move(candidate);
            else if (errno != EEXIST) return;
        }
    }
    // The lock is taken straight after creation; failing to get it means a sweeper already holds
    // it, so the file is given up.
    if (fd_ && ::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        // Someone took it for a leftover the moment it was made.
        removeTemporaryName();
        fd_ = device::FileDescriptor();
    }
}

ReplacementFile::~ReplacementFile() {
    removeTemporaryName();
}

bool ReplacementFile::write(std::string_view bytes, mode_t mode) {
    // The data reaches the disk before any rename can make it visible.
    return fd_ && device::writeAll(fd_.get(), bytes) && ::fchmod(fd_.get(), mode) == 0 && ::fsync(fd_.get()) == 0;
}

bool ReplacementFile::link() {
    if (!fd_) return false;
    if (!temporaryName_.empty()) return true;
    std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporaryNameFor(name_);
        // Linking the /proc entry with AT_SYMLINK_FOLLOW names the open, unnamed file itself.
        int linked = ::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)  // no /proc: the call that needs a capability
            linked = ::linkat(fd_.get(), "", folder_, candidate.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            temporaryName_ = std::move(candidate);
            return true;
        }
        // Only a name that is already taken is worth another try.
        if (errno != EEXIST) return false;
    }
    return false;
}

void ReplacementFile::removeTemporaryName() {
    if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

bool isTemporaryNameOf(std::string_view name, std::string_view file) {
    // For the file a.plist (7 characters), a match is 15 characters long: a dot, a.plist, a dot
    // and six letters or digits.
    if (name.size() != file.size() + 2 + randomCharacters || !name.starts_with('.')) return false;
    if (name.substr(1, file.size()) != file || name[file.size() + 1] != '.') return false;
    std::string_view suffix = name.substr(file.size() + 2);
    return std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); });
}

void removeLeftoverReplacements(int folder, std::string_view file) {
    int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    // On success the DIR owns the descriptor and closedir closes it; on failure it is closed by
    // hand.
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(listing), &::closedir);
    if (!directory) {
        ::close(listing);
        return;
    }
    while (dirent* entry = ::readdir(directory.get())) {
        if (!isTemporaryNameOf(entry->d_name, file)) continue;
        device::FileDescriptor candidate(
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (!candidate || ::fstat(candidate.get(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        // Its writer holds this lock for as long as it lives.
        if (::flock(candidate.get(), LOCK_EX | LOCK_NB) == 0) ::unlinkat(folder, entry->d_name, 0);
    }
}

void syncFolder(int folder) {
    ::fsync(folder);
}

}  // namespace Foundation

/*
 * Keeps only regular files. Each open adds O_NOFOLLOW, O_CLOEXEC and O_NONBLOCK, and regularOnly
 * then checks the open descriptor itself with fstat, so the check and the later use refer to the
 * same file. The phone-path variants resolve through device_root first and then take the same
 * path. readAll and writeAll loop over read(2) and write(2), retrying on EINTR.
 */
#include <device/device_root.h>
#include <device/file_io.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace device {

namespace {

// Keeps `fd` only when it is a regular file; one open for writing, only
// when it has no other name (a hard link) that could lie anywhere.
FileDescriptor regularOnly(FileDescriptor fd, bool writing) {
    struct stat status {};
    // An empty descriptor passes through unchanged and keeps the errno of the failed open.
    if (!fd) return fd;
    if (::fstat(fd.get(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return {};
    }
    // A hard link's other name may lie outside the device root, so writing through it could change
    // a file there.
    if (writing && status.st_nlink > 1) {
        errno = EMLINK;
        return {};
    }
    return fd;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
    // fd_ becomes -1 first, so the destructor never closes the same number a second time.
    return ::close(std::exchange(fd_, -1)) == 0;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor openRegularFile(const std::filesystem::path& file, int flags, mode_t mode) {
    bool writing = (flags & O_ACCMODE) != O_RDONLY;
    return regularOnly(FileDescriptor(::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode)),
                       writing);
}

FileDescriptor openRegularPhoneFile(std::string_view phonePath, int flags, mode_t mode) {
    std::filesystem::path file = resolveName(phonePath);
    if (file.empty()) return {};
    return openRegularFile(file, flags, mode);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file) {
    FileDescriptor fd = openRegularFile(file, O_RDONLY);
    if (!fd) return std::nullopt;
    return readAll(fd.get());
}

std::optional<std::string> readPhoneFile(std::string_view phonePath) {
    // device::open adds no O_NONBLOCK, so it is passed here; without it, opening a named pipe
    // would wait for a writer.
    FileDescriptor fd = regularOnly(FileDescriptor(open(phonePath, O_RDONLY | O_NONBLOCK)), false);
    if (!fd) return std::nullopt;
    return readAll(fd.get());
}

std::optional<std::string> readAll(int fd, size_t limit) {
    // One byte more than the file holds: a read that stops short there is
    // its end, so the common case takes a single read.
    struct stat status {};
    size_t expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0;
    // Example: a 10000-byte file gets a 10001-byte string. The first read fills 10000 bytes and
    // the second returns 0, with no resize. A small or unsized file starts at 4096 bytes.
    std::string text(std::min(std::max<size_t>(expected, 4096 - 1) + 1, limit), '\0');
    size_t filled = 0;
    while (filled < limit) {
        if (filled == text.size()) text.resize(std::min(text.size() * 2, limit));
        ssize_t count = ::read(fd, text.data() + filled, text.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    text.resize(filled);
    return text;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes is taken as no more room and is not retried, so the loop cannot spin.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace device

// How the platform opens, reads and writes its files. Anyone on the device
// may have put something at a name the platform uses: a symlink there is
// never followed, and only a regular file is taken, so that a named pipe or
// a device never makes an open or a read wait.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace device {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now: closing can report a failed write of its own.
    bool close();

private:
    int fd_ = -1;
};

// open(2) of a regular file of this machine, with O_NOFOLLOW, O_NONBLOCK and
// O_CLOEXEC added to `flags`: none (errno set) for a symlink at `file`
// (ELOOP), anything but a regular file (EINVAL), or, to write, a file with
// another name too (EMLINK).
FileDescriptor openRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0);

// The same at a phone path, for writing: its folder is resolved as the
// phone's kernel would, its name is taken as it stands (a symlink there is
// refused, not followed).
FileDescriptor openRegularPhoneFile(std::string_view phonePath, int flags, mode_t mode = 0);

// What the regular file at `file` holds; none when there is no regular file
// there (a symlink included) or it can't be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& file);

// What the regular file at a phone path holds, found as `device::open`
// finds it; none when there is no regular file there or it can't be read.
std::optional<std::string> readPhoneFile(std::string_view phonePath);

// Reads from the descriptor's offset to the end of the file, or `limit`
// bytes at the most; none when a read fails. A regular file's size is
// taken first, so that it is read in one piece into a string of its size.
std::optional<std::string> readAll(int fd, size_t limit = std::numeric_limits<size_t>::max());

// Writes every byte, going on after a short or interrupted write; false
// when the descriptor takes no more (a full disk, a reader gone).
bool writeAll(int fd, std::string_view bytes);

}  // namespace device

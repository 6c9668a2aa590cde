/*
 * Reads whole files with a size bound, and writes them either in place or through a replacement
 * file renamed over the target. Atomic writes open the target's folder, build the new file with
 * ReplacementFile and rename it in; direct writes truncate and rewrite the file itself.
 */
#include <Foundation/file_access.h>
#include <Foundation/file_replacement.h>

#include <device/device_root.h>
#include <device/file_io.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace Foundation {

namespace {

bool writeDirectly(const std::filesystem::path& file, std::string_view bytes) {
    // O_NOFOLLOW refuses a symlink as the file itself; a failed close counts as a failed write.
    device::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    return fd && device::writeAll(fd.get(), bytes) && fd.close();
}

bool writeAside(const std::filesystem::path& file, std::string_view bytes) {
    device::FileDescriptor folder(
        ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return false;
    std::string name = file.filename().string();
    struct stat existing {};
    // An existing regular file keeps its permission bits (0600 stays 0600); anything else gets
    // 0644.
    mode_t mode =
        ::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode)
            ? existing.st_mode & 07777
            : 0644;
    ReplacementFile replacement(folder.get(), name);
    if (!replacement.write(bytes, mode) || !replacement.link()) return false;
    if (::renameat(folder.get(), replacement.temporaryName().c_str(), folder.get(), name.c_str()) != 0) return false;
    // The temporary name no longer exists after the rename, so the destructor must not unlink it.
    replacement.forgetTemporaryName();
    syncFolder(folder.get());
    return true;
}

}  // namespace

std::optional<std::string> readOpenFile(int fd, size_t maximumSize) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<uint64_t>(status.st_size) > maximumSize) return std::nullopt;
    // It may grow past the bound meanwhile: one byte more tells.
    std::optional<std::string> contents = device::readAll(fd, maximumSize == SIZE_MAX ? SIZE_MAX : maximumSize + 1);
    if (contents && contents->size() > maximumSize) return std::nullopt;
    return contents;
}

std::optional<std::string> readPhoneFile(std::string_view phonePath, size_t maximumSize) {
    // A named pipe or a device would block the open or the reads.
    device::FileDescriptor fd(device::open(phonePath, O_RDONLY | O_NONBLOCK));
    return fd ? readOpenFile(fd.get(), maximumSize) : std::nullopt;
}

bool writeFileContents(const std::filesystem::path& file, std::string_view bytes, bool atomically) {
    if (file.empty() || !file.has_filename()) return false;
    return atomically ? writeAside(file, bytes) : writeDirectly(file, bytes);
}

}  // namespace Foundation

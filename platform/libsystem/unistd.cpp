#include <libsystem/unistd.h>

#include <device/device_root.h>

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace libsystem {

int unlink(const char* phonePath) {
    if (!phonePath) {
        errno = EFAULT;
        return -1;
    }
    // The folder is resolved, the name itself is not: the phone removes a
    // symlink, not what it points to.
    std::string_view path(phonePath);
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::filesystem::path folder = device::resolve(slash == std::string_view::npos ? "" : path.substr(0, slash));
    if (folder.empty() || name.empty() || name == "." || name == "..") {
        errno = folder.empty() ? ENOENT : EISDIR;
        return -1;
    }
    return ::unlink((folder / name).c_str());
}

}  // namespace libsystem

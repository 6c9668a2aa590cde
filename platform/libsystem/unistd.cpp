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
    auto [folder, name] = device::resolveFolder(phonePath);
    if (folder.empty() || name.empty() || name == "." || name == "..") {
        errno = folder.empty() ? ENOENT : EISDIR;
        return -1;
    }
    return ::unlink((folder / name).c_str());
}

}  // namespace libsystem

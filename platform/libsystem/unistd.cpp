#include <libsystem/unistd.h>

#include <device/device_root.h>

#include <unistd.h>

#include <cerrno>

namespace libsystem {

int unlink(const char* phonePath) {
    if (!phonePath) {
        errno = EFAULT;
        return -1;
    }
    // The folder is resolved, the name itself is not: the phone removes a
    // symlink, not what it points to.
    std::filesystem::path name = device::resolveName(phonePath);
    if (name.empty()) return -1;
    return ::unlink(name.c_str());
}

}  // namespace libsystem

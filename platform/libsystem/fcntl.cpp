/*
 * Opens files by phone path through the device's resolution, setting ENOENT when the device has no
 * such place.
 */
#include <libsystem/fcntl.h>

#include <device/device_root.h>

#include <cerrno>

namespace libsystem {

int open(const char* phonePath, int flags, mode_t mode) {
    if (!phonePath) return -1;
    auto path = device::resolve(phonePath);
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::open(path.c_str(), flags, mode);
}

}  // namespace libsystem

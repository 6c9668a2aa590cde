/*
 * Dynamic loading by phone path: the device resolves the path first, then the machine's dlopen
 * opens it.
 */
#include <libsystem/dlfcn.h>

#include <device/device_root.h>

namespace libsystem {

void* dlopen(const char* phonePath, int mode) {
    if (!phonePath) return nullptr;
    auto path = device::resolve(phonePath);
    // An empty resolution means the device has no such file.
    if (path.empty()) return nullptr;
    return ::dlopen(path.c_str(), mode);
}

void* dlsym(void* handle, const char* symbol) {
    return handle ? ::dlsym(handle, symbol) : nullptr;
}

}  // namespace libsystem

#include <libsystem/stdlib.h>

#include <device/device_root.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace libsystem {

int mkstemp(char* phoneTemplate) {
    if (!phoneTemplate) {
        errno = EINVAL;
        return -1;
    }
    std::string_view phonePath(phoneTemplate);
    // The folder is resolved as the phone's kernel would; the name is made
    // in it by the machine's own mkstemp, which creates it exclusively.
    auto [folder, name] = device::resolveFolder(phonePath);
    if (!name.ends_with("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    if (folder.empty()) {
        errno = ENOENT;
        return -1;
    }
    std::string file = (folder / name).string();
    int fd = ::mkstemp(file.data());
    if (fd >= 0) std::memcpy(phoneTemplate + phonePath.size() - 6, file.data() + file.size() - 6, 6);
    return fd;
}

}  // namespace libsystem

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
    size_t slash = phonePath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? phonePath : phonePath.substr(slash + 1);
    if (!name.ends_with("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    // The folder is resolved as the phone's kernel would; the name is made
    // in it by the machine's own mkstemp, which creates it exclusively.
    std::filesystem::path folder = device::resolve(slash == std::string_view::npos ? "" : phonePath.substr(0, slash));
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

#include <device/device_root.h>

#include <cstdlib>
#include <vector>

namespace device {

std::filesystem::path root() {
    const char* value = std::getenv(rootVariable);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

void setRoot(const std::filesystem::path& root) {
    ::setenv(rootVariable, root.c_str(), 1);
}

std::filesystem::path resolve(std::string_view phonePath) {
    std::filesystem::path base = root();
    if (base.empty()) return {};

    std::vector<std::string_view> parts;
    while (!phonePath.empty()) {
        size_t slash = phonePath.find('/');
        std::string_view part = phonePath.substr(0, slash);
        phonePath = slash == std::string_view::npos ? std::string_view() : phonePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    for (std::string_view part : parts) base /= part;
    return base;
}

}  // namespace device

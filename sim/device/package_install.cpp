#include "device/package_install.h"

#include <device/device_root.h>

#include <algorithm>
#include <stdexcept>

namespace sim {

std::vector<std::string> installPackage(const std::filesystem::path& staged) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(staged)) throw std::runtime_error("nothing is staged at " + staged.string() + "; build first");
    fs::copy(staged, device::root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    std::vector<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(staged))
        if (entry.is_regular_file()) installed.push_back("/" + entry.path().lexically_relative(staged).generic_string());
    std::sort(installed.begin(), installed.end());
    return installed;
}

}  // namespace sim

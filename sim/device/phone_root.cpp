#include "device/phone_root.h"

#include <device/device_root.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace sim {

PhoneRoot::PhoneRoot(const std::optional<std::filesystem::path>& named, bool keep) {
    if (named) {
        std::filesystem::create_directories(*named);
        path_ = std::filesystem::canonical(*named);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "mb-device-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the phone");
        path_ = pattern;
        removeAtEnd_ = !keep;
    }
    device::setRoot(path_);
    // What every phone has.
    for (const char* folder : {"/tmp", "/var/log", "/var/mobile/Library/Preferences"})
        std::filesystem::create_directories(device::resolve(folder));
}

PhoneRoot::~PhoneRoot() {
    if (!removeAtEnd_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sim

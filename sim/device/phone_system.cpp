#include "device/phone_system.h"

#include "device/package_install.h"

#include <device/device_root.h>

#include <stdexcept>

namespace sim {

void layOutPhoneSystem(const std::filesystem::path& staged) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(staged / "System")) throw std::runtime_error("the phone's frameworks are not built yet");
    fs::copy(staged / "System", device::resolve("/System"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    recordPhonePackage("mobilesubstrate", "0.9.7113", "the hooking platform: loads libraries into apps");
    recordPhonePackage("preferenceloader", "2.2.6", "shows preference bundles of packages in the Settings app");
}

}  // namespace sim

/*
 * Gives a device root the folders and jailbreak packages that the phone has before our package is
 * installed.
 */
#include "device/phone_system.h"

#include "device/package_install.h"

#include <device/device_root.h>

#include <filesystem>

namespace sim {

void layOutPhoneSystem() {
    // create_directories makes any missing parents and leaves folders that already exist alone.
    for (const char* folder : {"/tmp", "/var/log", "/var/mobile/Library/Preferences"})
        std::filesystem::create_directories(device::resolve(folder));
    recordPhonePackage("mobilesubstrate", "0.9.7113", "the hooking platform: loads libraries into apps");
    recordPhonePackage("preferenceloader", "2.2.6", "shows preference bundles of packages in the Settings app");
}

}  // namespace sim

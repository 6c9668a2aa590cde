// Lays out the installed phone that every play of the device starts from,
// in a folder that holds the phone's own system as the build installed it:
// the folders every phone has, the jailbreak's packages in the phone's
// package database, Morrowbell 2 Lite installed from its package, and the
// mark of a phone that the device laid out.
//
//   phone-image FOLDER PACKAGE

#include "device/package_install.h"
#include "device/phone_root.h"
#include "device/phone_system.h"

#include <device/device_root.h>

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: phone-image FOLDER PACKAGE\n";
        return 2;
    }
    try {
        std::filesystem::path folder = std::filesystem::canonical(argv[1]);
        device::setRoot(folder);
        sim::layOutPhoneSystem();
        sim::installPackage(argv[2]);
        sim::markLaidOut(folder);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "phone-image: " << error.what() << "\n";
        return 1;
    }
}

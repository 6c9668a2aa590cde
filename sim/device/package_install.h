// Installs the deliverables the way the phone's package manager does: the
// Debian package that the build made is unpacked into the phone's root and
// recorded in the phone's package database ("/var/lib/dpkg"), where
// "dpkg -l" on the phone finds it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct InstalledPackage {
    std::string name;
    std::string version;
    std::vector<std::string> files;  // phone paths of the regular files, in order
};

// Throws std::runtime_error when the package cannot be read or unpacked, or
// when a package it depends on is not installed on the phone.
InstalledPackage installPackage(const std::filesystem::path& package);

// The package as the phone's database records it; none unless installed.
std::optional<InstalledPackage> installedPackage(const std::string& name);

// Records a package that is part of the phone itself (no files are laid out).
void recordPhonePackage(const std::string& name, const std::string& version, const std::string& description);

}  // namespace sim

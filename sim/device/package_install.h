// Installs the deliverables the way the phone's package manager does: the
// Debian package that the build made is unpacked into the phone's root, as
// into a chroot, and recorded in the phone's package database
// ("/var/lib/dpkg"), where "dpkg -l" on the phone finds it.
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

// Unpacks the package into a fresh folder first, then puts each of its
// members in place as the phone finds the member's folder. Throws
// std::runtime_error, leaving nothing of the package behind, when the
// package cannot be read or unpacked, when a package it depends on is not
// installed, or when a member's place in the root is one that this machine
// would find elsewhere, out of the root (through a link whose target is
// absolute or climbs above the root).
InstalledPackage installPackage(const std::filesystem::path& package);

// The package as the phone's database records it; none unless installed.
std::optional<InstalledPackage> installedPackage(const std::string& name);

// Records a package that is part of the phone itself (no files are laid out).
void recordPhonePackage(const std::string& name, const std::string& version, const std::string& description);

}  // namespace sim

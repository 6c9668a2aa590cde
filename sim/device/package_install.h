// Installs the deliverables into the phone as their package would: every
// file that the build staged, at the same place under the device root.
// This is the device's one step of installation: an install from the
// package itself takes this function's place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// The phone paths of the files installed, in order. Throws when nothing is
// staged there.
std::vector<std::string> installPackage(const std::filesystem::path& staged);

}  // namespace sim

// Morrowbell 2's settings file, as the user left it before a scenario and
// as a scenario leaves it.
#pragma once

#include <string>
#include <vector>

namespace sim {

inline constexpr const char* morrowbellSettingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// Sets the master switch ("enabled") in the file, keeping the rest. Throws
// when it cannot be written.
void writeMorrowbellEnabled(bool enabled);

// What the file holds now, in lines for the user: the three switches and
// every alarm's entry, with the Clock's alarm it stands for.
std::vector<std::string> describeMorrowbellSettings();

}  // namespace sim

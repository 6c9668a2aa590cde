// +[NSBundle bundleForClass:]: the bundle whose executable defined a class,
// found from where the class's methods live in memory. The app that loads
// bundle executables says which file belongs to which bundle; every other
// class answers the main bundle.
#pragma once

#include <filesystem>
#include <string_view>

// Records that the executable at `file` (a path of this machine, as it was
// loaded) belongs to the bundle at the phone path `bundlePath`.
void NSBundleRecordLoadedExecutable(const std::filesystem::path& file, std::string_view bundlePath);

// The device root: the folder on this machine that holds the simulated
// phone's file system. Phone paths are used verbatim by product code and
// resolved here.
#pragma once

#include <filesystem>
#include <string_view>

namespace device {

// The environment variable that names a process's device root; child
// processes inherit it.
inline constexpr const char* rootVariable = "MB_DEVICE_ROOT";

// The device root of this process; empty when none is set, in which case
// every phone path resolves to an empty path (reads find nothing, writes
// fail).
std::filesystem::path root();

// Sets the device root of this process and of the processes it starts.
void setRoot(const std::filesystem::path& root);

// "/var/mobile/x" -> root/"var/mobile/x". Relative paths resolve under the
// root too; ".." is resolved lexically and never climbs above the root.
std::filesystem::path resolve(std::string_view phonePath);

}  // namespace device

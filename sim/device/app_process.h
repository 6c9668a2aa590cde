// An app of the device as an OS process of its own, with its own runtime
// and its own copy of whatever is injected into it. It inherits the device
// root and writes where the device writes.
#pragma once

#include <filesystem>
#include <string_view>

namespace sim {

// Runs the app's executable with `input` on its standard input (the input
// ends after it) and waits for it to end. Answers its exit status, or 128
// plus the signal that ended it. Throws when it cannot be started.
int runApp(const std::filesystem::path& executable, std::string_view input);

}  // namespace sim

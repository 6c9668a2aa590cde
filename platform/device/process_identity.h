// Who this process is: set by the host app as it starts.
#pragma once

#include <string>

namespace device {

void setProcessIdentity(std::string bundleIdentifier, std::string executableName);

// Empty until a host sets it.
std::string bundleIdentifier();

// The host's executable name; until a host sets it, the name this process
// was started with.
std::string executableName();

}  // namespace device

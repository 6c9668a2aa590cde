// Settings of the device itself (Core Foundation version, language, ...),
// shared by every process of the device through a file under its root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {

// None when the setting was never set on this device.
std::optional<std::string> setting(std::string_view key);

// Keys may not contain '=' or line breaks, values no line breaks
// (std::invalid_argument). std::runtime_error when the settings can't be
// locked or written (nothing is changed then).
void setSetting(std::string_view key, std::string_view value);

}  // namespace device

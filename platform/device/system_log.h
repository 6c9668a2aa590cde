// The device's system log: one file that every process of the device
// appends to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace device {

// The log's phone path.
inline constexpr std::string_view systemLogPath = "/var/log/syslog";

// Appends "<executable name>: <line>" as one write, so that lines of
// processes logging at once never interleave.
void appendToSystemLog(std::string_view line);

// Every line logged so far on this device, oldest first.
std::vector<std::string> systemLogLines();

}  // namespace device

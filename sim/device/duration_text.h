// Durations as the device tells them. Scenarios write times and durations
// as steps/arguments.h reads them; the device tells times with
// device::timeStamp.
#pragma once

#include <string>

namespace sim {

// "5 seconds", "2 minutes", "1 hour".
std::string durationText(double seconds);

}  // namespace sim

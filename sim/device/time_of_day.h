// The device's time of day, in seconds since midnight, as scenarios write
// it ("07:30"), and durations ("5s", "2m", "1h"). The device tells times with
// device::timeStamp.
#pragma once

#include <optional>
#include <string>

namespace sim {

// The longest time that one step lets pass: two days.
inline constexpr double longestDuration = 48 * 3600;

std::optional<double> parseTimeOfDay(const std::string& text);
// None for a duration longer than longestDuration.
std::optional<double> parseDuration(const std::string& text);

// "5 seconds", "2 minutes", "1 hour".
std::string durationText(double seconds);

}  // namespace sim

// The device's time of day, in seconds since midnight, as scenarios write
// it ("07:30") and as the device tells it ("07:30:05"), and durations
// ("5s", "2m", "1h").
#pragma once

#include <optional>
#include <string>

namespace sim {

std::optional<double> parseTimeOfDay(const std::string& text);
std::optional<double> parseDuration(const std::string& text);

// "[07:30:05]".
std::string timeStamp(double secondsOfDay);
// "5 seconds", "2 minutes", "1 hour".
std::string durationText(double seconds);

}  // namespace sim

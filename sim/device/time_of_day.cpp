/*
 * Parses scenario times ("HH:MM") and durations ("5s", "2m", "1h") into seconds, and writes a
 * duration back in its largest whole unit.
 */
#include "device/time_of_day.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim {

std::optional<double> parseTimeOfDay(const std::string& text) {
    unsigned hour = 0, minute = 0;
    char extra = 0;
    // "7:305" reads 7 and 30, but its extra '5' makes a third conversion and so fails; "24:00" and
    // "07:60" are out of range.
    if (text.size() != 5 || std::sscanf(text.c_str(), "%2u:%2u%c", &hour, &minute, &extra) != 2 || hour > 23 ||
        minute > 59)
        return std::nullopt;
    return hour * 3600.0 + minute * 60.0;
}

std::optional<double> parseDuration(const std::string& text) {
    if (text.size() < 2) return std::nullopt;
    // The last character picks the unit; any other gives 0, refused below.
    double unit = text.back() == 's' ? 1 : text.back() == 'm' ? 60 : text.back() == 'h' ? 3600 : 0;
    std::string amount = text.substr(0, text.size() - 1);
    char* end = nullptr;
    double value = std::strtod(amount.c_str(), &end);
    // Example: "1.5h" is 5400 seconds; "49h" passes the two-day limit and "-1s" is negative, so
    // both are refused.
    if (unit == 0 || amount.empty() || *end != '\0' || !std::isfinite(value) || value < 0 ||
        value * unit > longestDuration)
        return std::nullopt;
    return value * unit;
}

std::string durationText(double seconds) {
    auto amount = [](double value, const char* unit) {
        char text[48];
        std::snprintf(text, sizeof text, "%g %s%s", value, unit, value == 1 ? "" : "s");
        return std::string(text);
    };
    // Example: 7200 gives "2 hours", 120 gives "2 minutes", 90 gives "90 seconds".
    if (seconds >= 3600 && std::fmod(seconds, 3600) == 0) return amount(seconds / 3600, "hour");
    if (seconds >= 60 && std::fmod(seconds, 60) == 0) return amount(seconds / 60, "minute");
    return amount(seconds, "second");
}

}  // namespace sim

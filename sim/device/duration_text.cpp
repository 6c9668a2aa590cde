#include "device/duration_text.h"

#include <cmath>
#include <cstdio>

namespace sim {

// Chooses the largest unit that divides the duration exactly: 7200 gives "2 hours", 120 gives "2
// minutes", 90 stays "90 seconds" and 0.5 gives "0.5 seconds". %g drops any trailing zeros, and
// only a value of exactly 1 takes the singular unit.
std::string durationText(double seconds) {
    auto amount = [](double value, const char* unit) {
        char text[48];
        std::snprintf(text, sizeof text, "%g %s%s", value, unit, value == 1 ? "" : "s");
        return std::string(text);
    };
    if (seconds >= 3600 && std::fmod(seconds, 3600) == 0) return amount(seconds / 3600, "hour");
    if (seconds >= 60 && std::fmod(seconds, 60) == 0) return amount(seconds / 60, "minute");
    return amount(seconds, "second");
}

}  // namespace sim

/*
 * Formats seconds since midnight as [hh:mm:ss]; the added 1e-6 lets 27004.9999999 floor to 27005,
 * which prints as [07:30:05].
 */
#include <device/time_stamp.h>

#include <cmath>
#include <cstdio>

namespace device {

std::string timeStamp(double secondsOfDay) {
    long long seconds = std::llround(std::floor(secondsOfDay + 1e-6));
    char text[32];
    std::snprintf(text, sizeof text, "[%02lld:%02lld:%02lld]", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace device

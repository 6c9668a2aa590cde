/*
 * Reads an alarm time such as "07:30" into hour and minute, refusing values past 23:59.
 */
#include "alarm_time.h"

#include <cstdio>

namespace MobileTimer {

std::optional<std::pair<NSInteger, NSInteger>> parseAlarmTime(const std::string& text) {
    unsigned hour = 0, minute = 0;
    char extra = 0;
    // A trailing character gives sscanf a third field, so "07:30x" counts as three and is refused.
    if (std::sscanf(text.c_str(), "%2u:%2u%c", &hour, &minute, &extra) != 2 || hour > 23 || minute > 59)
        return std::nullopt;
    return std::pair{NSInteger(hour), NSInteger(minute)};
}

}  // namespace MobileTimer

// An alarm's time of day as the Clock writes it: "07:30", on a 24-hour clock.
#pragma once

#include <objc/objc.h>

#include <optional>
#include <string>
#include <utility>

namespace MobileTimer {

// The hour and minute of "07:30"; none for text of another form or a time
// past 23:59.
std::optional<std::pair<NSInteger, NSInteger>> parseAlarmTime(const std::string& text);

}  // namespace MobileTimer

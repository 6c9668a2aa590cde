// The Clock's alarms that a scenario starts with, saved in the Clock's own
// file through the Clock's model classes, as the Clock app saves an alarm.
#pragma once

#include <string>

namespace sim {

struct ClockAlarm {
    std::string identifier;
    std::string title;
    long hour = 0;
    long minute = 0;
};

// Adds the alarm, active, to the Clock's alarms on the device, after those
// the Clock's file holds now. Its identifier is fixed by its place in the
// list, so that one run compares with the next.
ClockAlarm addClockAlarm(long hour, long minute, const std::string& title);

// "07:30 Wake up" of the Clock's alarm with that identifier, read from the
// Clock's file now; empty when it holds none.
std::string describeClockAlarm(const std::string& identifier);

}  // namespace sim

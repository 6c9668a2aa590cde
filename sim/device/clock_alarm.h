// The Clock's alarm that the device plays, saved in the Clock's own file
// through the Clock's model classes, as the Clock app saves a new alarm.
#pragma once

#include <string>

namespace sim {

struct ClockAlarm {
    std::string identifier;
    std::string title;
    long hour = 0;
    long minute = 0;
};

// Fixed, so that one run compares with the next.
ClockAlarm scenarioAlarm();

// Adds the alarm, active, to the Clock's alarms on the device.
void addClockAlarm(const ClockAlarm& alarm);

}  // namespace sim

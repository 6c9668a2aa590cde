/*
 * Writes the alarm's road as shell command lines, one command per line, each followed by any
 * argument after a space. The ringtone volume is set only when the option was given, and it is
 * shown before the alarm and after the road. A dismissed alarm waits 5 + 2 seconds in all. A
 * snoozed alarm adds the snooze wait and a second 5-second ring before it is dismissed.
 */
#include "device/alarm_road.h"

#include <SpringBoard/app/shell_commands.h>

#include <SpringBoard/SBAlarmAlertItem.h>

#include <sstream>

namespace sim {

std::string alarmRoad(const DeviceOptions& options, std::string_view alarmId) {
    std::ostringstream road;
    if (options.ringtoneVolume) road << commands::setRingtoneVolume << ' ' << *options.ringtoneVolume << '\n';
    road << commands::showRingtoneVolume << '\n';
    road << commands::fireAlarm << ' ' << alarmId << '\n';
    road << commands::wait << ' ' << ringingSeconds << '\n';
    if (options.answer == Answer::Snooze) {
        road << commands::snooze << '\n';
        road << commands::wait << ' ' << SpringBoard::snoozeSeconds << '\n';
        road << commands::wait << ' ' << ringingSeconds << '\n';
    }
    road << commands::dismiss << '\n';
    road << commands::wait << ' ' << afterAnswerSeconds << '\n';
    road << commands::showRingtoneVolume << '\n';
    return road.str();
}

}  // namespace sim

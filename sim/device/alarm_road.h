// The road of one alarm as the device plays it in the system shell: the
// commands (shell_commands.h) that set the ringtone volume, let the alarm go
// off and ring for a while, answer it as the user chose (a snoozed alarm
// rings again and is then dismissed), and let the seconds pass in which
// the ringtone volume comes back.
#pragma once

#include "device/options.h"

#include <string>
#include <string_view>

namespace sim {

// How long the alarm rings before the user answers it.
inline constexpr double ringingSeconds = 5;
// How long the road goes on after the last answer: the ringtone volume comes
// back one second after it.
inline constexpr double afterAnswerSeconds = 2;

std::string alarmRoad(const DeviceOptions& options, std::string_view alarmId);

}  // namespace sim

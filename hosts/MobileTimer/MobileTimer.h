// The Clock's model framework (Alarm, AlarmManager, ClockManager), which the
// Clock app and the system shell both use. Its classes exist in a process
// only once the app registers them.
#pragma once

// Registers the framework's classes; a second call changes nothing.
void MobileTimerRegisterClasses();

// The Clock's own file of alarms: {"Alarms": [alarm settings, ...]}.
inline constexpr const char* MobileTimerAlarmsPath = "/var/mobile/Library/Preferences/com.apple.mobiletimer.plist";

// userInfo key of an alarm's notification: the alarm's identifier, a string.
inline constexpr const char* MobileTimerAlarmIdKey = "alarmId";

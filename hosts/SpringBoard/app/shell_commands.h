// What the device tells the system shell on its standard input, one command
// a line, while the shell runs: the device plays the world around the shell
// (time passing, the alarm's moment, the user's hands) and the shell tells
// what it shows. Every command is answered, after what it showed, by a line
// "@done", or "@refused <what the step needs>" when the shell's screen does
// not offer it (nothing happened then).
#pragma once

namespace sim::commands {

// "time 27000": the device's time of day in seconds; the shell's clock runs
// on to it. The first one tells the shell what time it is as it starts.
inline constexpr const char* time = "time";
// "set-ringtone-volume 0.6": the phone's ringtone volume as the user left
// it before the scenario; set quietly, as a phone that was already on.
inline constexpr const char* setRingtoneVolume = "set-ringtone-volume";
// "show-ringtone-volume": the shell says what the ringtone volume is.
inline constexpr const char* showRingtoneVolume = "show-ringtone-volume";
// "alarm-fires 07:30": the moment of the Clock's alarms set for 07:30 that
// are on; their notifications fire.
inline constexpr const char* alarmFires = "alarm-fires";
// "ringer on|muted": the user flips the ringer switch.
inline constexpr const char* ringer = "ringer";
// "dismiss", "snooze": the user answers the alarm on screen.
inline constexpr const char* dismiss = "dismiss";
inline constexpr const char* snooze = "snooze";

}  // namespace sim::commands

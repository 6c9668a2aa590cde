// What the device tells the system shell on its standard input, one command
// a line, while the shell runs: the device plays the world around the shell
// (time passing, the alarm's moment, the user's hands) and the shell reports
// what it shows.
#pragma once

namespace sim::commands {

// "set-ringtone-volume 0.6": the phone's ringtone volume as the user left
// it before the scenario; set quietly, as a phone that was already on.
inline constexpr const char* setRingtoneVolume = "set-ringtone-volume";
// "show-ringtone-volume": the shell says what the ringtone volume is.
inline constexpr const char* showRingtoneVolume = "show-ringtone-volume";
// "fire-alarm ID": the alarm's time has come.
inline constexpr const char* fireAlarm = "fire-alarm";
// "wait 5": time passes on the shell's clock.
inline constexpr const char* wait = "wait";
// "dismiss", "snooze": the user answers the alarm on screen.
inline constexpr const char* dismiss = "dismiss";
inline constexpr const char* snooze = "snooze";

}  // namespace sim::commands

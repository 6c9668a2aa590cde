// What the device tells the Clock app on its standard input, one command a
// line: the user's hands on the Clock's screens, and the device's time of
// day. The app tells on its standard output what the user did and what the
// screen in front shows then; every command ends with a line "@done", or
// "@refused <what the step needs>" when the screen in front does not offer
// it (nothing happened then). Rows are counted from 1, as a user counts.
#pragma once

namespace sim::clock_commands {

// "time 27000": the device's time of day in seconds; the app's clock runs
// on to it.
inline constexpr const char* time = "time";
// "show": the user looks at the Clock (an app that just started shows its
// screen as it starts).
inline constexpr const char* show = "show";
// The list outside edit mode: "open-alarm 1" taps the row, which opens the
// alarm editor.
inline constexpr const char* openAlarm = "open-alarm";
// "edit": the list's Edit/Done button; "add": its + button.
inline constexpr const char* edit = "edit";
inline constexpr const char* add = "add";
// In edit mode: "select 2" taps the row; the mass-edition toolbar's
// buttons "select-all", "edit-all", "remove-all".
inline constexpr const char* select = "select";
inline constexpr const char* selectAll = "select-all";
inline constexpr const char* editAll = "edit-all";
inline constexpr const char* removeAll = "remove-all";
// "alert Remove": the button with that title of the alert on screen.
inline constexpr const char* alert = "alert";
// "toggle-all": the navigation bar's toggle-all button.
inline constexpr const char* toggleAll = "toggle-all";
// "switch 1 off": the row's on/off switch.
inline constexpr const char* rowSwitch = "switch";
// In the editor: "volume 0.4" (the slider), "vibrate-with-ringer on|off",
// "vibrate-when-muted on|off" (the two switches), "alarm-time 06:45" (the
// time picker's wheels), "tap Vibrate when Muted" (the row with that text,
// on its cell, not on a control in it), "done", "cancel".
inline constexpr const char* volume = "volume";
inline constexpr const char* vibrateWithRinger = "vibrate-with-ringer";
inline constexpr const char* vibrateWhenMuted = "vibrate-when-muted";
inline constexpr const char* alarmTime = "alarm-time";
inline constexpr const char* tap = "tap";
inline constexpr const char* done = "done";
inline constexpr const char* cancel = "cancel";
// "scroll down|up": the list or the editor, whichever is in front, by a
// screenful; rows off screen take no tap.
inline constexpr const char* scroll = "scroll";
// "close-ad": the close button of an ad that covers the screen.
inline constexpr const char* closeAd = "close-ad";

}  // namespace sim::clock_commands

// What the device tells the Clock app on its standard input, one command a
// line: the user's hands on the Clock's screens. The app answers each with
// what it shows, on its standard output.
#pragma once

namespace sim::clock_commands {

// "add-alarm 07:30 Gym": an alarm the Clock holds already (the title may
// have spaces; none leaves the default).
inline constexpr const char* addAlarm = "add-alarm";
// "new-alarm": the + button; the editor opens on a new alarm.
inline constexpr const char* newAlarm = "new-alarm";
// "open-editor 0": the row's tap outside edit mode; the editor opens.
inline constexpr const char* openEditor = "open-editor";
// "tap-row 0": a tap on the list's row, in whatever mode the list is.
inline constexpr const char* tapRow = "tap-row";
// "edit": the list's Edit/Done button.
inline constexpr const char* edit = "edit";
// "press-toolbar 0": the toolbar's item at that position.
inline constexpr const char* pressToolbar = "press-toolbar";
// In the editor: "set-time 06:45", "set-snooze on|off", "set-volume 0.4"
// (the slider in the editor's cells), "set-switch 0 on|off" (the switches
// in the editor's cells, in their order), "done", "cancel".
inline constexpr const char* setTime = "set-time";
inline constexpr const char* setSnooze = "set-snooze";
inline constexpr const char* setVolume = "set-volume";
inline constexpr const char* setSwitch = "set-switch";
inline constexpr const char* done = "done";
inline constexpr const char* cancel = "cancel";
// "list": the rows of the list; "show-editor": the editor's cells.
inline constexpr const char* list = "list";
inline constexpr const char* showEditor = "show-editor";
// "wait 5": time passes on the app's clock.
inline constexpr const char* wait = "wait";
// "quit": the app ends.
inline constexpr const char* quit = "quit";

}  // namespace sim::clock_commands

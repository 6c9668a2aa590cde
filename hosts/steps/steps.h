// The steps that the device plays on the phone, in one table: for the
// device itself and for each app, every step's name, who names it, what it
// tells (in the words of the device's help and the README) and the kinds of
// its arguments. A scenario names a step after its addressee ("clock
// open-alarm 1"); the device sends an app's step to the app's process as it
// is written ("open-alarm 1"). The device and the apps read a step against
// this table alike (steps/step.h), and each performs a row of its own with
// the member function that the row names (steps/perform.h): the device's
// player, or the app's follower. Adding a step is adding its row here and
// writing that one function.
//
// Each row: X(function, "name", reach, "what it tells", argument kinds...).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#define MB_DEVICE_STEPS(X)                                                                                           \
    X(timePasses, "time-passes", Scenario, "time passes on the device's clock, for every app (up to 48h)", Duration) \
    X(alarm, "alarm", Scenario,                                                                                      \
      "the Clock holds a new alarm, on, at that time and with that title (while the Clock "                          \
      "app is closed)",                                                                                              \
      TimeOfDay, Text)                                                                                               \
    X(showSettings, "show-settings", Scenario, "tells what the settings file holds")                                 \
    X(ads, "ads", Scenario, "from now on every ad load fails, as without a network, or brings an ad, in every app",  \
      AdNetwork)                                                                                                     \
    X(mailAccount, "mail-account", Scenario, "from now on the phone has no mail account, or has one", MailAccount)

#define MB_SHELL_STEPS(X)                                                                                       \
    X(time, "time", Device, "the device's time of day; the shell's clock runs on to it", Seconds)               \
    X(setRingtoneVolume, "set-ringtone-volume", Device, "the ringtone volume as the user left it, set quietly", \
      Volume)                                                                                                   \
    X(showRingtoneVolume, "show-ringtone-volume", Scenario, "the shell tells the ringtone volume")              \
    X(alarmFires, "alarm-fires", Scenario, "the time comes: the Clock's alarms set for it that are on go off",  \
      TimeOfDay)                                                                                                \
    X(ringer, "ringer", Scenario, "the user flips the ringer switch", Ringer)                                   \
    X(dismiss, "dismiss", Scenario, "the user dismisses the alarm that rings")                                  \
    X(snooze, "snooze", Scenario, "the user snoozes the alarm that rings")

#define MB_CLOCK_STEPS(X)                                                                                              \
    X(time, "time", Device, "the device's time of day; the app's clock runs on to it", Seconds)                        \
    X(ads, "ads", Condition, "every ad load fails from now on, or brings an ad", AdNetwork)                            \
    X(show, "show", Scenario, "the user looks at the Clock")                                                           \
    X(openAlarm, "open-alarm", Scenario, "taps the alarm in that row of the list, which opens its editor", Row)        \
    X(volume, "volume", Scenario, "moves the editor's volume slider", Volume)                                          \
    X(vibrateWithRinger, "vibrate-with-ringer", Scenario, "turns the editor's \"Vibrate with Ringer On\"", OnOff)      \
    X(vibrateWhenMuted, "vibrate-when-muted", Scenario, "turns the editor's \"Vibrate when Muted\"", OnOff)            \
    X(done, "done", Scenario, "taps Done in the editor")                                                               \
    X(cancel, "cancel", Scenario, "taps Cancel in the editor")                                                         \
    X(closeAd, "close-ad", Scenario, "closes the ad that covers the screen")                                           \
    X(tap, "tap", Scenario, "taps the editor's row with that text (\"Delete Alarm\"), beside any control in it", Text) \
    X(alarmTime, "alarm-time", Scenario, "turns the editor's time picker to that time", TimeOfDay)                     \
    X(scroll, "scroll", Scenario, "scrolls the list or the editor by a screenful; rows off screen take no tap",        \
      Direction)                                                                                                       \
    X(edit, "edit", Scenario, "taps the list's Edit (or Done) button")                                                 \
    X(add, "add", Scenario, "taps the list's + button, which opens a new alarm's editor")                              \
    X(select, "select", Scenario, "taps the alarm in that row of the list in edit mode", Row)                          \
    X(selectAll, "select-all", Scenario, "taps the mass-edition toolbar's select button")                              \
    X(editAll, "edit-all", Scenario, "taps the mass-edition toolbar's edit button")                                    \
    X(removeAll, "remove-all", Scenario, "taps the mass-edition toolbar's remove button")                              \
    X(alert, "alert", Scenario, "taps the button with that title of the alert on screen", Text)                        \
    X(toggleAll, "toggle-all", Scenario, "taps the list's toggle-all button")                                          \
    X(rowSwitch, "switch", Scenario, "turns the switch of the alarm in that row", Row, OnOff)

#define MB_SETTINGS_STEPS(X)                                                                                        \
    X(time, "time", Device, "the device's time of day; the app's clock runs on to it", Seconds)                     \
    X(ads, "ads", Condition, "every ad load fails from now on, or brings an ad", AdNetwork)                         \
    X(mailAccount, "mail-account", Condition, "the phone has no mail account from now on, or has one", MailAccount) \
    X(show, "show", Scenario, "the user looks at the Settings app")                                                 \
    X(open, "open", Scenario, "opens that entry of the list of settings (a bundle's page)", Text)                   \
    X(tap, "tap", Scenario, "taps the row with that text on the page in front", Text)                               \
    X(rowSwitch, "switch", Scenario, "turns the switch of the row with that text", SwitchText)                      \
    X(back, "back", Scenario, "taps the navigation bar's back button")                                              \
    X(mail, "mail", Scenario, "taps Send or Cancel on the mail sheet", SendCancel)                                  \
    X(compose, "compose", Scenario, "taps the page's compose button, which opens the tweet sheet")                  \
    X(tweet, "tweet", Scenario, "taps Send or Cancel on the tweet sheet", SendCancel)

namespace steps {

// The device itself, or an app of the phone.
enum class Addressee { Device, Shell, Clock, Settings };

// What an argument must look like. Text and SwitchText take the rest of
// the line.
enum class Argument {
    Seconds,      // a number of seconds, the device's time of day
    Volume,       // 0.0 to 1.0
    OnOff,        // on or off
    Ringer,       // on or muted
    Row,          // a row as a user counts it, from 1
    TimeOfDay,    // 07:30
    Duration,     // 5s, 2m or 1h, up to two days
    Text,         // the rest of the line, not empty
    SwitchText,   // a row's text, then on or off
    SendCancel,   // send or cancel
    Direction,    // down or up
    AdNetwork,    // fail or load
    MailAccount,  // none or set-up
};

// Who names a step: a scenario; or only the device, which tells an app the
// time of day, and the phone's conditions, which an app takes as it starts
// (before its first screen) and while it runs.
enum class Reach { Scenario, Device, Condition };

struct Definition {
    Addressee addressee;
    const char* name;
    Reach reach;
    const char* tells;
    std::vector<Argument> arguments;
    size_t index;  // among its addressee's rows, in table order
};

// Every row, the device's first, then the shell's, the Clock's, the
// Settings app's, each in the order above.
std::span<const Definition> table();

// The addressee's row named `name`; none when it has none.
const Definition* find(Addressee addressee, const std::string& name);

// "device", "shell", "clock", "settings": as a scenario names it.
const char* addresseeName(Addressee addressee);
std::optional<Addressee> addresseeNamed(const std::string& name);

}  // namespace steps

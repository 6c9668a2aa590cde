// The system shell's road of an alarm, step by step, for tests and the
// device. Every step sends the shell's own messages through the runtime, so
// that whatever replaced the shell's methods sees them; deferred work runs
// on the main run loop, which only the caller advances.
//
//   SpringBoard::Shell shell;              // after SpringBoardRegisterClasses()
//   shell.fireAlarmNotification("A1");     // alert item and bulletin
//   shell.runMainLoop();                   // the alarm's sound starts
//   shell.dismissAlarm({DeactivationForm::AlertItemReason, 1});
#pragma once

#include "shell_records.h"

#include <objc/objc.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace SpringBoard {

class Shell {
public:
    // Brings up what the shell keeps running: the volume indicator, which
    // watches volume changes from now on. The shell's classes must be
    // registered first (SpringBoardRegisterClasses).
    Shell();

    // Fires the notification of the alarm with that identifier: the one the
    // Clock scheduled when this process knows the alarm, else one that
    // carries only the identifier. An alarm of the Clock that is off has
    // none: nothing fires.
    void fireAlarmNotification(std::string_view alarmID);
    void fireNotification(id notification);
    // Runs what is due on the main run loop now (the alarm's sound starts
    // on the turn after its alert comes up).
    void runMainLoop();
    // Plays a sound of the given audio category (a ringtone: "Ringtone").
    void playSound(std::string_view audioCategory);
    // The user answers the alarm that came up last; its alert item goes
    // through the given deactivation message. A snooze fires the alarm's
    // notification again SpringBoard::snoozeSeconds later.
    void dismissAlarm(Deactivation how = {});
    void snoozeAlarm(Deactivation how = {});
    // The user sets a category's volume with the buttons.
    void setVolume(std::string_view audioCategory, float volume);
    // A bulletin of an app's section, shown as the shell shows any.
    void showBulletin(std::optional<std::string_view> sectionID);

    // Readings of the shell's state; they send none of the messages above.
    float playerVolume() const;  // 0 before any sound played
    bool soundPlaying() const;
    int soundsStarted() const;
    std::optional<bool> vibrationDecision() const;  // for the sound started last
    int vibrations() const;
    float ringtoneVolume() const;
    int volumeIndicatorsBuilt() const;
    size_t activeAlertItems() const;
    const std::vector<ShownBulletin>& bulletinsShown() const;
    const std::vector<Deactivation>& deactivationsReceived() const;
};

}  // namespace SpringBoard

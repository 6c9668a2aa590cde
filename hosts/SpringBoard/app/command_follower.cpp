// The system shell as the device runs it: the device plays the world around
// the shell (time passing, the alarm's moment, the user's hands), and the
// narrator tells what the shell shows.

#include "app/narrator.h"

#include <Celestial/AVSystemControllerControls.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SBAlarmAlertItem.h>
#include <SpringBoard/Shell.h>
#include <SpringBoard/SpringBoard.h>
#include <SpringBoard/SpringBoardControls.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>
#include <steps/app_follower.h>
#include <steps/arguments.h>
#include <steps/perform.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SpringBoard::app {

namespace {

// Rounds to whole minutes, half away from zero: 540 seconds gives "9 minutes", 60 gives "1
// minute", 30 rounds up to "1 minute" and 29 down to "0 minutes".
std::string minutesText(double seconds) {
    long minutes = std::lround(seconds / 60);
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// The shell learns the Clock's alarms afresh when one fires: the Clock app
// may have changed them since the shell last read them.
int fireAlarmsAt(NSInteger hour, NSInteger minute, Shell& shell) {
    // Drains what the messages below autorelease when the function returns.
    objc::AutoreleasePool pool;
    id manager = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    msg<void>(manager, "loadAlarms"_sel);
    msg<void>(manager, "loadScheduledNotifications"_sel);
    // The due alarms are gathered and kept before any fires, so no notification fires while the
    // manager's alarms are still being walked.
    std::vector<objc::Strong<objc_object>> due;
    // An alarm is due only when it is on and its hour and minute both match: "alarm-fires 07:30"
    // matches hour 7, minute 30.
    for (id alarm : NSArrayElements(msg(manager, "alarms"_sel)))
        if (msg<BOOL>(alarm, "isActive"_sel) && msg<NSInteger>(alarm, "hour"_sel) == hour &&
            msg<NSInteger>(alarm, "minute"_sel) == minute)
            due.emplace_back(alarm);
    for (const auto& alarm : due) shell.fireAlarmNotification(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
    // The count of notifications fired; alarmFires refuses the step on zero, when nothing has
    // happened.
    return static_cast<int>(due.size());
}

// The shell's follower: each step is performed on the shell, then the main loop runs so that the
// narrator tells what the step made the shell show.
class Follower : public steps::AppFollower {
public:
    Follower(std::ostream& out, double dayStart) : out_(out), dayStart_(dayStart) {}

    void start(const std::string& startLine) override {
        // The shell comes first: the narrator keeps a reference to it and reads it as it is built,
        // as its baseline.
        shell_.emplace();
        narrator_.emplace(*shell_, out_, dayStart_);
        narrator_->say(startLine);
    }

    void perform(const steps::Step& step) override {
        using Performer = Follower;
        // The table of the shell's steps that steps::perform dispatches the step through.
        static constexpr steps::StepFunction<Follower> functions[] = {MB_SHELL_STEPS(MB_STEP_FUNCTION)};
        steps::perform(*this, functions, step);
        // Reached only when the step was not refused; a StepRefused thrown above leaves the loop
        // unturned, so a refused step tells nothing.
        shell_->runMainLoop();
    }

private:
    // The argument is a time of day in seconds; the narrator turns it into the time left to run
    // from the shell's clock.
    void time(const steps::Step& step) { narrator_->runClockTo(steps::number(step.argument(0))); }

    void setRingtoneVolume(const steps::Step& step) {
        // The Volume argument lies in 0 to 1, narrowed to float.
        Celestial::setVolumeForCategory("Ringtone", static_cast<float>(steps::number(step.argument(0))));
    }

    void showRingtoneVolume(const steps::Step&) { narrator_->tellRingtoneVolume(); }

    void alarmFires(const steps::Step& step) {
        // "07:30" gives 27000 seconds, 450 minutes, so hour 7 and minute 30.
        auto minutes = static_cast<NSInteger>(steps::secondsOfDay(step.argument(0)) / 60);
        if (fireAlarmsAt(minutes / 60, minutes % 60, *shell_) == 0)
            throw steps::StepRefused{"an alarm of the Clock set for " + step.argument(0) + " that is on"};
    }

    void ringer(const steps::Step& step) {
        bool muted = steps::isMuted(step.argument(0));
        // Told before the setting changes, so the user's act comes before what the shell shows at
        // the next turn of the loop.
        narrator_->say(std::string("The user flips the ringer switch: ") + (muted ? "muted." : "ringer on."));
        setRingerMuted(muted);
    }

    void dismiss(const steps::Step&) {
        // Checked first, so a refused step says nothing and leaves the alarm as it was.
        needRingingAlarm("dismiss");
        narrator_->say("The user dismisses the alarm.");
        shell_->dismissAlarm();
    }

    void snooze(const steps::Step&) {
        needRingingAlarm("snooze");
        narrator_->say("The user snoozes the alarm; it rings again in " + minutesText(snoozeSeconds) + ".");
        shell_->snoozeAlarm();
    }

    // `answer` completes the need, as in "an alarm that rings, to snooze"; no active alert item
    // means no ringing alarm.
    void needRingingAlarm(const std::string& answer) {
        if (shell_->activeAlertItems() == 0) throw steps::StepRefused{"an alarm that rings, to " + answer};
    }

    std::ostream& out_;
    double dayStart_;
    // Both start empty and are built in start(); narrator_ is declared after shell_, so it is
    // destroyed first while the shell it refers to still exists.
    std::optional<Shell> shell_;
    std::optional<Narrator> narrator_;
};

// Registers the Clock's classes and the shell's own.
void prepare() {
    MobileTimerRegisterClasses();
    SpringBoardRegisterClasses();
}

}  // namespace

}  // namespace SpringBoard::app

// Ties the shell's addressee to this process's prepare step and to its follower factory.
const steps::AppDefinition steps::thisApp = {steps::Addressee::Shell, &SpringBoard::app::prepare,
                                             &steps::makeFollower<SpringBoard::app::Follower>};

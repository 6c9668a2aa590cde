/*
 * Tests the alarm path through a SpringBoard::Shell hosted by the ShellProcess fixture. The path
 * covers firing a notification, showing its bulletin and alert item, starting the alarm sound on
 * the main loop's next turn, and dismissing or snoozing the alarm. After each step, the tests read
 * the shell's counters, such as alert items, sounds started and deactivations received. The cases
 * cover each deactivation form, the snooze interval, an alarm switched off or removed through
 * AlarmManager, two alarms at once, notifications that are not alarms, and a shell set up without
 * the clock.
 */
#include "shell_process.h"

#include <Foundation/NSString.h>
#include <SpringBoard/SBAlarmAlertItem.h>
#include <dispatch/main_loop.h>

namespace {

using SpringBoard::Deactivation;
using SpringBoard::DeactivationForm;
using SpringBoard::ShownBulletin;
using AlarmRoad = ShellProcess;

// The bulletin an alarm is expected to show. Other notifications show the same labels, with their
// own section or none.
const ShownBulletin clockBulletin{"com.apple.mobiletimer", "view", "slide to view", std::nullopt};

TEST_F(AlarmRoad, AnAlarmComesUpRingsAndStopsWhenDismissed) {
    shell.fireAlarmNotification("A1");
    EXPECT_EQ(shell.activeAlertItems(), 1u);
    EXPECT_EQ(shell.bulletinsShown(), std::vector<ShownBulletin>{clockBulletin});
    EXPECT_EQ(shell.soundsStarted(), 0);  // on the main loop's next turn

    shell.runMainLoop();
    EXPECT_EQ(shell.soundsStarted(), 1);
    EXPECT_TRUE(shell.soundPlaying());
    EXPECT_EQ(shell.vibrationDecision(), true);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 0);  // a sound starting changes no volume

    shell.dismissAlarm();
    EXPECT_FALSE(shell.soundPlaying());
    EXPECT_EQ(shell.activeAlertItems(), 0u);
    // A plain dismissAlarm sends a value-initialized Deactivation.
    EXPECT_EQ(shell.deactivationsReceived(), std::vector<Deactivation>{{}});
}

TEST_F(AlarmRoad, AnAlarmDismissedBeforeItsSoundsTurnStaysSilent) {
    // Dismissing before the loop turns means the queued sound start finds nothing to ring for.
    shell.fireAlarmNotification("A1");
    shell.dismissAlarm();
    shell.runMainLoop();
    EXPECT_EQ(shell.soundsStarted(), 0);
    EXPECT_FALSE(shell.soundPlaying());
}

TEST_F(AlarmRoad, EachDeactivationFormArrivesWithWhatItCarried) {
    // Each form, with its own reason and animated flag and including a negative reason, must
    // arrive unchanged.
    const Deactivation forms[] = {
        {DeactivationForm::AlertItem, 0, true},
        {DeactivationForm::AlertItemReason, 7, true},
        {DeactivationForm::AlertItemReasonAnimated, 3, false},
        {DeactivationForm::AlertItemReasonAnimated, -2, true},
    };
    std::vector<Deactivation> sent;
    for (const Deactivation& how : forms) {
        shell.fireAlarmNotification("A1");
        shell.runMainLoop();
        ASSERT_TRUE(shell.soundPlaying());
        shell.dismissAlarm(how);
        sent.push_back(how);
        // deactivationsReceived accumulates across rounds, so it is compared with everything sent
        // so far.
        EXPECT_EQ(shell.deactivationsReceived(), sent);
        EXPECT_FALSE(shell.soundPlaying()) << static_cast<int>(how.form);
        EXPECT_EQ(shell.activeAlertItems(), 0u);
    }
}

TEST_F(AlarmRoad, ASnoozedAlarmComesBackNineMinutesLater) {
    shell.fireAlarmNotification("A1");
    shell.runMainLoop();
    shell.snoozeAlarm({DeactivationForm::AlertItemReason, 2});
    EXPECT_FALSE(shell.soundPlaying());
    EXPECT_EQ(shell.deactivationsReceived().back(), (Deactivation{DeactivationForm::AlertItemReason, 2}));

    // One second short of snoozeSeconds, the alarm has not come back yet.
    dispatch::runFor(SpringBoard::snoozeSeconds - 1);
    EXPECT_EQ(shell.activeAlertItems(), 0u);
    dispatch::runFor(1);
    EXPECT_EQ(shell.activeAlertItems(), 1u);
    // The returning alarm shows a second bulletin and starts a second sound on the next turn.
    EXPECT_EQ(shell.bulletinsShown().size(), 2u);
    shell.runMainLoop();
    EXPECT_EQ(shell.soundsStarted(), 2);
    EXPECT_TRUE(shell.soundPlaying());
}

// Switching an alarm off in the Clock, or removing it, cancels its
// notifications: a snoozed alarm does not come back, and an alarm that is
// off has no notification to fire.
TEST_F(AlarmRoad, AnAlarmSwitchedOffOrRemovedInTheClockNeverRings) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "switched off");
        id store = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
        auto alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
        // Adds the alarm to the shared store as active, so its id fires as an alarm before it is
        // changed.
        msg<void>(store, "addAlarm:active:"_sel, alarm.get(), YES);
        std::string alarmID = StdStringFromNSString(msg(alarm, "alarmID"_sel));
        int soundsBefore = shell.soundsStarted();
        shell.fireAlarmNotification(alarmID);
        shell.runMainLoop();
        ASSERT_EQ(shell.soundsStarted(), soundsBefore + 1);
        shell.snoozeAlarm();

        if (removed) msg<void>(store, "removeAlarm:"_sel, alarm.get());
        else msg<void>(store, "updateAlarm:active:"_sel, alarm.get(), NO);
        // Waiting a minute past the snooze time shows whether the snooze was cancelled.
        dispatch::runFor(SpringBoard::snoozeSeconds + 60);
        EXPECT_EQ(shell.activeAlertItems(), 0u);
        shell.fireAlarmNotification(alarmID);
        shell.runMainLoop();
        EXPECT_EQ(shell.activeAlertItems(), removed ? 1u : 0u)
            << "a removed alarm's notification is no longer the Clock's";
        EXPECT_EQ(shell.soundsStarted(), soundsBefore + (removed ? 2 : 1));
        if (removed) shell.dismissAlarm();
    }
}

// Alerts are answered latest first: the first dismissal answers A2 and stops the sound, while A1
// stays up silently.
TEST_F(AlarmRoad, TwoAlarmsAreAnsweredLatestFirst) {
    shell.fireAlarmNotification("A1");
    shell.fireAlarmNotification("A2");
    shell.runMainLoop();  // A2's sound replaces A1's
    shell.dismissAlarm();
    EXPECT_FALSE(shell.soundPlaying());
    EXPECT_EQ(shell.activeAlertItems(), 1u);
    shell.dismissAlarm();
    EXPECT_EQ(shell.activeAlertItems(), 0u);
    EXPECT_EQ(shell.deactivationsReceived().size(), 2u);
    shell.dismissAlarm();  // nothing left to answer
    EXPECT_EQ(shell.deactivationsReceived().size(), 2u);
}

TEST_F(AlarmRoad, OtherNotificationsAndBulletinsShowOnlyABulletin) {
    // A plain local notification and a bulletin from another section each show one bulletin but
    // raise no alert and start no sound.
    objc::Strong<objc_object> notification = objc::adopt(msg(objc_getClass("UILocalNotification"), "new"_sel));
    shell.fireNotification(notification);
    shell.showBulletin("com.example.mail");
    shell.runMainLoop();
    EXPECT_EQ(shell.activeAlertItems(), 0u);
    EXPECT_EQ(shell.soundsStarted(), 0);
    const ShownBulletin otherApp{"com.example.mail", "view", "slide to view", std::nullopt};
    EXPECT_EQ(shell.bulletinsShown(),
              (std::vector<ShownBulletin>{{std::nullopt, "view", "slide to view", std::nullopt}, otherApp}));
}

TEST(ShellWithoutTheClock, TreatsNoNotificationAsAnAlarms) {
    // Built without the fixture, with root and pool declared before the shell so they outlive it.
    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
    // The classes are set up with false, and the shell is expected to treat even an alarm id as a
    // plain notification.
    ShellClasses classes(false);
    SpringBoard::Shell shell;
    shell.fireAlarmNotification("A1");
    shell.runMainLoop();
    EXPECT_EQ(shell.activeAlertItems(), 0u);
    EXPECT_EQ(shell.soundsStarted(), 0);
    ASSERT_EQ(shell.bulletinsShown().size(), 1u);
    EXPECT_EQ(shell.bulletinsShown()[0].sectionID, std::nullopt);
}

}  // namespace

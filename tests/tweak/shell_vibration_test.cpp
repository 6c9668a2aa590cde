/*
 * Checks how the injected library steers the shell's vibration decision and the Clock bulletin
 * labels while an alarm rings. Each test stores settings through the fixture, rings an alarm, then
 * reads the shell's recorded decision or its last shown bulletin. The library takes flags from the
 * file only when they are reloaded, either by the prefsChanged announcement or by a bulletin being
 * shown. Once the ringing state ends at a dismissal, the shell's own decision, true here, comes
 * back.
 */
#include "shell_fixture.h"

#include <SpringBoard/SpringBoardControls.h>

namespace testing_support {
namespace {

using AlarmVibration = ShellTest;

// Unmuted, the entry's vibrateRing decides; muted, its vibrateSilent decides. For example, muted
// with vibrateRing true and vibrateSilent false gives no vibration.
TEST_F(AlarmVibration, FollowsTheAlarmsChoiceForTheRingerSwitch) {
    struct Case {
        bool muted;
        bool vibrateRing;
        bool vibrateSilent;
        bool vibrates;
    } cases[] = {
        {false, true, false, true},
        {false, false, true, false},
        {true, true, false, false},
        {true, false, true, true},
    };
    for (const Case& c : cases) {
        // Each round rewrites the file before ringing so the entry read matches the case, and the
        // dismissal clears the ringing state for the next round.
        storeSettings({entry("A1", 0.5, c.vibrateRing, c.vibrateSilent).get()});
        SpringBoard::setRingerMuted(c.muted);
        ring("A1");
        EXPECT_EQ(shell.vibrationDecision(), c.vibrates) << c.muted << c.vibrateRing << c.vibrateSilent;
        shell.dismissAlarm();
    }
}

TEST_F(AlarmVibration, OtherSoundsAndTheSwitchedOffLibraryLeaveTheShellsDecision) {
    storeSettings({entry("A1", 0.5, false, false).get()});
    ring("A1");
    EXPECT_EQ(shell.vibrationDecision(), false);
    // A sound other than the alarm's gets the shell's own decision, even while the alarm rings.
    shell.playSound("Ringtone");
    EXPECT_EQ(shell.vibrationDecision(), true);

    // The settings pages turn the library off while the alarm rings.
    storeSettings({entry("A1", 0.5, false, false).get()}, false);
    // Once the off switch is announced, a new alarm sound gets the shell's decision.
    settingsChanged();
    shell.playSound("Alarm");
    EXPECT_EQ(shell.vibrationDecision(), true);
    // The label still names the product, so the ringing state outlives the switch being turned
    // off.
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "Morrowbell 2");
}

// A bulletin of any section reloads the flags: a master switch turned off
// in the file then reaches the vibration and the dismissal.
TEST_F(AlarmVibration, ABulletinBringsInTheMasterSwitchFromTheFile) {
    storeSettings({entry("A1", 0.5, false, false).get()});
    ring("A1");
    storeSettings({entry("A1", 0.5, false, false).get()}, false);
    shell.playSound("Alarm");
    // Without a reload the switch loaded earlier, on, still applies, so the entry's no-vibration
    // choice holds.
    EXPECT_EQ(shell.vibrationDecision(), false) << "not reloaded yet";
    shell.showBulletin("com.apple.MobileSMS");
    shell.playSound("Alarm");
    EXPECT_EQ(shell.vibrationDecision(), true);
    shell.dismissAlarm();
    // With the reloaded switch off, the dismissal leaves the ringing state in place, so the label
    // stays.
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "Morrowbell 2") << "still ringing";
}

TEST_F(AlarmVibration, AfterTheDismissalTheShellDecidesAgain) {
    storeSettings({entry("A1", 0.5, false, false).get()});
    ring("A1");
    shell.dismissAlarm();
    // After the dismissal the same alarm sound gets the shell's own true.
    shell.playSound("Alarm");
    EXPECT_EQ(shell.vibrationDecision(), true);
}

using BulletinLabel = ShellTest;

TEST_F(BulletinLabel, ClockBulletinsCarryTheProductNameWhileAnAlarmRings) {
    const SpringBoard::ShownBulletin ownLabels{"com.apple.mobiletimer", "view", "slide to view", std::nullopt};
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_EQ(shell.bulletinsShown().back(), ownLabels);

    // A1 has no stored record, yet ringing it still relabels the alarm's own bulletin.
    ring("A1");
    const SpringBoard::ShownBulletin ours{"com.apple.mobiletimer", "Morrowbell 2", "Morrowbell 2", "Morrowbell 2"};
    EXPECT_EQ(shell.bulletinsShown().back(), ours);  // the alarm's own bulletin
    shell.showBulletin("com.apple.MobileSMS");
    // Other sections, and a bulletin with no section, keep the shell's label.
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");
    shell.showBulletin(std::nullopt);
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");

    shell.dismissAlarm();
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_EQ(shell.bulletinsShown().back(), ownLabels);
}

}  // namespace
}  // namespace testing_support

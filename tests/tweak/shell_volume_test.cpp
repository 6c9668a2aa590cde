/*
 * Checks the library's hold on volume in the shell. An alarm sound plays at its record's volume,
 * and the ringtone volume saved when that sound started is put back one second after the
 * dismissal. Volume indicators caused by these changes are skipped. Tests advance the main loop
 * with dispatch::runFor to reach the delayed restore. The shell starts its ringtone at 0.75 and
 * plays alarms at that volume when the library stays out. A new record gets volume 1.0 with both
 * vibrations on.
 */
#include "shell_fixture.h"

#include <Celestial/AVSystemControllerControls.h>
#include <MobileTimer/ClockManager.h>
#include <MobileTimer/MobileTimerControls.h>
#include <SpringBoard/SpringBoardControls.h>
#include <device/device_root.h>
#include <device/system_log.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

using SpringBoard::Deactivation;
using SpringBoard::DeactivationForm;

using AlarmVolume = ShellTest;

TEST_F(AlarmVolume, AnAlarmPlaysAtItsStoredVolumeWithoutAnIndicatorAndTheRingtoneComesBack) {
    storeSettings({entry("A1", 0.3).get()});
    ring("A1");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);
    // The player's change to 0.3 builds no indicator.
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 0);

    shell.setVolume("Ringtone", 0.2f);  // the user turns the ringer down meanwhile
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);
    shell.dismissAlarm();
    // The restore lands exactly one second after the dismissal: at 0.999 s the user's 0.2 holds,
    // at 1.0 s the 0.75 saved at the alarm's sound is back.
    dispatch::runFor(0.999);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.2f);
    dispatch::runFor(0.001);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.75f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);  // the restore shows none either
}

TEST_F(AlarmVolume, AnAlarmWithoutRecordGetsTheDefaultsFirst) {
    ring("A1");
    // Ringing an alarm with no record stores one with the defaults before the sound plays.
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    // Reads the stored record back through the library's exported getter.
    auto stored = objc::adopt(phone.symbol<id(id)>("MorrowbellGetAlarm")("A1"_ns));
    EXPECT_EQ(msg<float>(stored, "volume"_sel), 1.0f);
    EXPECT_TRUE(msg<BOOL>(stored, "vibrateRing"_sel));
    EXPECT_TRUE(msg<BOOL>(stored, "vibrateSilent"_sel));
    EXPECT_FLOAT_EQ(shell.playerVolume(), 1.0f);
}

// A settings file that no record can be stored in (a folder at its path,
// which any process of the phone's user can make): the alarm still rings
// with the defaults it would have been given, never silent and never at the
// volume of the alarm that rang before.
TEST_F(AlarmVolume, AnAlarmWhoseRecordCannotBeStoredRingsWithTheDefaults) {
    ring("A1");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 1.0f);
    shell.dismissAlarm();
    dispatch::runFor(2);
    storeSettings({entry("Z", 0.2, false, false).get()});
    // A second alarm at 0.2 with no vibration sets values that a later fallback must not carry
    // over.
    ring("Z");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.2f);
    EXPECT_FALSE(shell.vibrationDecision().value_or(true));
    shell.dismissAlarm();
    dispatch::runFor(2);

    std::filesystem::path settings = device::resolve("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist");
    std::filesystem::remove(settings);
    // A folder at the settings path makes every store fail; A2 still plays at 1.0 and vibrates.
    // value_or makes a missing decision fail each check.
    std::filesystem::create_directory(settings);
    ring("A2");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 1.0f);
    EXPECT_TRUE(shell.vibrationDecision().value_or(false));
}

TEST_F(AlarmVolume, WithTheMasterSwitchOffTheShellPlaysTheAlarmItsOwnWay) {
    storeSettings({entry("A1", 0.3).get()}, false);
    ring("A2");
    // Even with the switch off, a record for A2 is added after A1's.
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2"}));  // the record is still ensured
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.75f);
    shell.setVolume("Ringtone", 0.5f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);
    shell.dismissAlarm();
    dispatch::runFor(2);
    // Nothing is restored, so the user's 0.5 stays after the dismissal.
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.5f);
}

TEST_F(AlarmVolume, NotificationsThatAreNoAlarmsChangeNothing) {
    auto other = objc::adopt(msg(objc_getClass("UILocalNotification"), "new"_sel));
    // An alarmId that is a number, fired as a plain notification, creates no settings file and
    // leaves the label as "view".
    msg<void>(other, "setUserInfo:"_sel, NSDictionaryWithEntries({{"alarmId"_ns, NSNumberWithInteger(1).get()}}).get());
    shell.fireNotification(other);
    shell.runMainLoop();
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");
}

TEST_F(AlarmVolume, TheIndicatorIsSkippedOncePerRaiseUnlessTheAssistantIsShowing) {
    storeSettings({entry("A1", 0.3).get()});
    ring("A1");
    shell.setVolume("Ringtone", 0.5f);
    shell.setVolume("Ringtone", 0.6f);
    // Only the player's change was skipped, so both of the user's changes built indicators.
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 2);

    // With the assistant view visible, the two later changes leave the count at 2.
    SpringBoard::setAssistantViewVisible(true);
    ring("A1");
    EXPECT_TRUE(msg<BOOL>(msg(objc_getClass("ClockManager"), "sharedManager"_sel), "runningInAssistantPlugin"_sel));
    shell.setVolume("Ringtone", 0.5f);
    shell.setVolume("Ringtone", 0.6f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 2);
}

TEST_F(AlarmVolume, TheNotificationAndTheAlarmSoundEachSkipAnIndicator) {
    storeSettings({entry("A1", 0.3).get()});
    shell.fireAlarmNotification("A1");
    // The notification's skip is spent on this change, made before the sound's turn.
    shell.setVolume("Ringtone", 0.5f);  // before the sound's turn
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 0);
    shell.runMainLoop();
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);
    // The sound's own skip covers the player's change, so the next user change builds the first
    // indicator.
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 0) << "the player's change shows none";
    shell.setVolume("Ringtone", 0.6f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);
}

TEST_F(AlarmVolume, AnUnreadableRingtoneVolumeIsTakenAsHalf) {
    storeSettings({entry("A1", 0.3).get()});
    // When the current volume cannot be read, the restore after the dismissal sets 0.5 and logs
    // one line.
    Celestial::setVolumeReadingFails(true);
    ring("A1");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);
    shell.dismissAlarm();
    dispatch::runFor(1);
    EXPECT_FLOAT_EQ(Celestial::volumeForCategory("Ringtone"), 0.5f);
    EXPECT_EQ(device::systemLogLines(),
              std::vector<std::string>{"SpringBoard: \e[1;35m[Morrowbell2] Failed to get current volume\e[0m"});
}

TEST_F(AlarmVolume, OnlyTheFirstDeactivationWhileRingingRestores) {
    storeSettings({entry("A1", 0.3).get(), entry("A2", 0.4).get()});
    ring("A1");
    ring("A2");
    // The first dismissal schedules the restore for t=1.0; the second, at t=0.5, adds none. At
    // t=1.1 the volume is 0.75, and the user's later 0.2 survives another second.
    shell.dismissAlarm();
    dispatch::runFor(0.5);
    shell.dismissAlarm();
    dispatch::runFor(0.6);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.75f);
    shell.setVolume("Ringtone", 0.2f);
    dispatch::runFor(1);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.2f);
}

TEST_F(AlarmVolume, TheRestorePutsBackTheVolumeSavedLast) {
    storeSettings({entry("A1", 0.3).get(), entry("A2", 0.4).get()});
    ring("A1");
    shell.dismissAlarm();
    dispatch::runFor(0.2);
    // The user's 0.6, set before A2 rings, is the volume A2's sound saves. A1's pending restore
    // fires at t=1.0 and puts back 0.6, not 0.75.
    shell.setVolume("Ringtone", 0.6f);
    ring("A2");
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.4f);
    dispatch::runFor(0.8);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.6f);
}

TEST_F(AlarmVolume, EveryDeactivationFormEndsTheRingingAndReachesTheShellUnchanged) {
    const Deactivation forms[] = {{DeactivationForm::AlertItem, 0, true},
                                  {DeactivationForm::AlertItemReason, 3, true},
                                  {DeactivationForm::AlertItemReasonAnimated, 7, false}};
    storeSettings({entry("A1", 0.3).get()});
    // Each form, with its arguments, reaches the shell as given, restores 0.1 after a second and
    // ends the ringing, so the label returns to "view".
    for (const Deactivation& form : forms) {
        shell.setVolume("Ringtone", 0.1f);
        ring("A1");
        shell.dismissAlarm(form);
        EXPECT_EQ(shell.deactivationsReceived().back(), form);
        dispatch::runFor(1);
        EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.1f);
        shell.showBulletin("com.apple.mobiletimer");
        EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");
    }
}

TEST_F(AlarmVolume, OnlyAlarmSoundsTakeTheRecordsVolume) {
    storeSettings({entry("A1", 0.3).get()});
    ring("A1");
    shell.setVolume("Ringtone", 0.2f);
    const int indicators = shell.volumeIndicatorsBuilt();
    // The ringtone plays at the user's 0.2, not the record's 0.3, and does not skip the next
    // indicator.
    shell.playSound("Ringtone");  // a call comes in while the alarm rings
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.2f);
    shell.setVolume("Ringtone", 0.25f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), indicators + 1) << "no indicator is skipped";
    shell.dismissAlarm();
    dispatch::runFor(1);
    // The restore still uses the value saved at the alarm's own sound.
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.75f) << "the volume saved at the alarm's own sound";
}

// The alert-item hooks use the master switch as it was last loaded: a
// settings file changed without the announcement does not count yet.
TEST_F(AlarmVolume, EveryDeactivationFormLeavesTheRingingAloneWhileTheMasterSwitchIsOff) {
    const Deactivation forms[] = {{DeactivationForm::AlertItem, 0, true},
                                  {DeactivationForm::AlertItemReason, 3, true},
                                  {DeactivationForm::AlertItemReasonAnimated, 7, false}};
    for (const Deactivation& form : forms) {
        SCOPED_TRACE(static_cast<int>(form.form));
        // Switched off in the file only: the alarm still ends.
        storeSettings({entry("A1", 0.3).get()});
        // Turned off in the file only: the dismissal still ends the alarm and restores 0.1 over
        // the user's 0.6.
        shell.setVolume("Ringtone", 0.1f);
        ring("A1");
        storeSettings({entry("A1", 0.3).get()}, false);
        shell.dismissAlarm(form);
        shell.setVolume("Ringtone", 0.6f);
        dispatch::runFor(1);
        EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.1f);

        // Switched off and announced: the alarm keeps ringing through the
        // dismissal, and nothing is put back.
        storeSettings({entry("A1", 0.3).get()});
        shell.setVolume("Ringtone", 0.1f);
        ring("A1");
        storeSettings({entry("A1", 0.3).get()}, false);
        // Announced: the dismissal still reaches the shell, but 0.6 stays and the label keeps the
        // product name.
        settingsChanged();
        shell.dismissAlarm(form);
        EXPECT_EQ(shell.deactivationsReceived().back(), form);
        shell.setVolume("Ringtone", 0.6f);
        dispatch::runFor(2);
        EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.6f);
        shell.showBulletin("com.apple.mobiletimer");
        EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "Morrowbell 2");
    }
}

TEST_F(AlarmVolume, BeforeAnyAlarmSoundADismissalPutsNothingBack) {
    storeSettings({entry("A1", 0.3).get()});
    shell.fireAlarmNotification("A1");
    // Dismissed before the main loop turns, no sound starts and no volume is saved, so 0.75 stays.
    shell.dismissAlarm();  // before its sound's turn
    dispatch::runFor(2);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.75f);
    EXPECT_EQ(shell.soundsStarted(), 0);
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const char* phonePath) {
    std::ifstream in(device::resolve(phonePath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A Clock that claims a notification as an alarm's without looking at its
// userInfo: the library's own look for an identifier keeps it from ringing.
TEST_F(AlarmVolume, AnAlarmNotificationWithoutAnIdentifierNeverRings) {
    storeSettings({entry("A1", 0.3, false, false).get()});
    // The earlier record has no vibration, so a leak of it would show as a false decision.
    ring("A1");  // an earlier alarm leaves its record loaded
    shell.dismissAlarm();
    dispatch::runFor(1);
    MobileTimer::setClaimsEveryNotification(true);
    // Each case compares the file's bytes against this snapshot to show that no record was stored.
    const std::string settingsBefore = fileBytes(settingsPath);

    struct Case {
        const char* what;
        objc::Strong<objc_object> userInfo;
    } cases[] = {
        {"no userInfo", nil},
        {"identifier number", NSDictionaryWithEntries({{"alarmId"_ns, NSNumberWithInteger(1).get()}})},
        {"identifier under another key", NSDictionaryWithEntries({{"alarmID"_ns, "A1"_ns}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.setVolume("Ringtone", 0.4f);
        const int indicators = shell.volumeIndicatorsBuilt();
        auto notification = objc::adopt(msg(objc_getClass("UILocalNotification"), "new"_sel));
        msg<void>(notification, "setUserInfo:"_sel, c.userInfo.get());
        shell.fireNotification(notification);
        shell.runMainLoop();
        // The ASSERT stops the test if the shell raises no alert item, since the later checks
        // would mean nothing.
        ASSERT_EQ(shell.activeAlertItems(), 1u) << "the shell takes it for an alarm";

        EXPECT_FLOAT_EQ(shell.playerVolume(), 0.4f) << "the shell's own volume";
        EXPECT_EQ(shell.vibrationDecision(), true) << "the shell's own decision";
        EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");
        shell.setVolume("Ringtone", 0.5f);
        EXPECT_EQ(shell.volumeIndicatorsBuilt(), indicators + 1) << "no indicator is skipped";
        shell.dismissAlarm();
        dispatch::runFor(2);
        EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.5f) << "nothing is put back";
        EXPECT_EQ(fileBytes(settingsPath), settingsBefore) << "no record is stored";
    }
}

class ShellWithoutTheClockModel : public ShellTest {
protected:
    // Registers only the SpringBoard classes, so no Clock model is present.
    ShellWithoutTheClockModel() : ShellTest(shellOptions(false)) {}
};

TEST_F(ShellWithoutTheClockModel, NoNotificationCountsAsAnAlarm) {
    ring("A1");
    shell.showBulletin("com.apple.mobiletimer");
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabel, "view");
    // Without the Clock model, ringing stores no file and relabels nothing.
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));
}

}  // namespace
}  // namespace testing_support

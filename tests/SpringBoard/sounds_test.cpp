/*
 * Checks the shell's sound handling in a fresh ShellProcess per test. Each test sets device
 * controls through the SpringBoard:: and Celestial:: setters, then drives the shell by playing a
 * sound or firing an alarm notification. It reads the outcome back through the shell's accessors
 * or by messaging the shell's Objective-C classes, which are found by name at run time. Alarm
 * tests call runMainLoop after firing, because their expectations read what the shell does once
 * the notification has been handled.
 */
#include "shell_process.h"

#include <Celestial/AVSystemControllerControls.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <SpringBoard/SpringBoardControls.h>
#include <objc/runtime.h>

namespace {

using Sounds = ShellProcess;

TEST_F(Sounds, VibrationFollowsTheRingerSwitchAndTheUsersSettings) {
    struct Case {
        bool muted, onRing, onSilent, vibrates;
    };
    // Each row turns on one vibrate setting for one ringer state. Vibration follows onRing while
    // the ringer is on and onSilent while it is muted, so rows one and three vibrate and rows two
    // and four do not.
    const Case cases[] = {
        {false, true, false, true},
        {false, false, true, false},
        {true, false, true, true},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        SpringBoard::setRingerMuted(c.muted);
        SpringBoard::setVibrateOnRing(c.onRing);
        SpringBoard::setVibrateOnSilent(c.onSilent);
        shell.playSound("Ringtone");
        EXPECT_EQ(shell.vibrationDecision(), c.vibrates) << c.muted << c.onRing << c.onSilent;
    }
    // Counts vibrations over the whole loop: two of the four rows vibrated.
    EXPECT_EQ(shell.vibrations(), 2);
}

TEST_F(Sounds, ANewPhoneVibratesWithTheRingerOnAndOff) {
    // No vibrate setting is touched here, so the defaults are what vibrate in both ringer states.
    for (bool muted : {false, true}) {
        SpringBoard::setRingerMuted(muted);
        shell.playSound("Alarm");
        EXPECT_EQ(shell.vibrationDecision(), true) << muted;
    }
}

TEST_F(Sounds, AnAlarmStartsAtTheRingerVolume) {
    Celestial::setVolumeForCategory("Ringtone", 0.3f);
    // The player's volume is read only after runMainLoop has handled the notification and started
    // the alarm.
    shell.fireAlarmNotification("A1");
    shell.runMainLoop();
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.3f);

    // With the ringer volume unreadable, the player is left at 1.0 instead of taking a category
    // volume.
    Celestial::setVolumeReadingFails(true);  // the player keeps its own full volume
    shell.fireAlarmNotification("A2");
    shell.runMainLoop();
    EXPECT_FLOAT_EQ(shell.playerVolume(), 1.0f);
}

// class_getInstanceVariable searches the object's class and its superclasses. An object whose
// class has no such ivar gives nil instead of reading at a bad offset.
id ivarNamed(id object, const char* name) {
    Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    return ivar ? object_getIvar(object, ivar) : nil;
}

TEST_F(Sounds, ThePlayerAndTheSoundAreFoundByName) {
    // Builds a Clock alarm with the sound "Chimes" and registers it as active. The notification
    // then carries an alarm ID that the shell can look up in AlarmManager.
    objc::Strong<objc_object> alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
    msg<void>(alarm, "setSound:ofType:"_sel, "Chimes"_ns, NSInteger{1});
    msg<void>(msg(objc_getClass("AlarmManager"), "sharedManager"_sel), "addAlarm:active:"_sel, alarm.get(), YES);
    shell.fireAlarmNotification(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
    shell.runMainLoop();

    id controller = msg(objc_getClass("SBSoundController"), "sharedInstance"_sel);
    id player = ivarNamed(controller, "_avController");
    id sound = ivarNamed(controller, "_avControllerSound");
    ASSERT_NE(player, nil);
    ASSERT_NE(sound, nil);
    // Pins the encoding "v@:f" (void result, float argument), so that sending setVolume: with a
    // float below matches how the method receives it.
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(object_getClass(player), "setVolume:"_sel)), "v@:f");
    msg<void>(player, "setVolume:"_sel, 0.6f);
    EXPECT_FLOAT_EQ(msg<float>(player, "volume"_sel), 0.6f);
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.6f);

    // The sound's controllerAttributes dictionary holds its audio category under this key; an
    // alarm's sound is in the "Alarm" category.
    id category =
        msg(msg(sound, "controllerAttributes"_sel), "objectForKey:"_sel, "AVController_AudioCategoryAttribute"_ns);
    EXPECT_TRUE(NSStringEquals(category, "Alarm"));
    EXPECT_TRUE(NSStringEquals(msg(sound, "name"_sel), "Chimes"));  // the tone of the Clock's own notification
}

TEST_F(Sounds, VolumeChangesOnScreenBuildTheIndicator) {
    // One on-screen volume change builds one indicator and moves the ringtone volume to 0.2.
    shell.setVolume("Ringtone", 0.2f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);
    EXPECT_FLOAT_EQ(shell.ringtoneVolume(), 0.2f);

    shell.fireAlarmNotification("A1");
    shell.runMainLoop();
    id player = ivarNamed(msg(objc_getClass("SBSoundController"), "sharedInstance"_sel), "_avController");
    // Setting the playing alarm player's volume also counts as an on-screen change, which builds
    // the second indicator.
    msg<void>(player, "setVolume:"_sel, 0.9f);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 2);

    Celestial::setVolumeForCategory("Ringtone", 0.5f);  // the device's own, not on screen
    shell.dismissAlarm();
    msg<void>(player, "setVolume:"_sel, 0.4f);  // a stopped player is silent
    // After dismissAlarm, neither the device-side volume change nor setVolume: on the stopped
    // player builds an indicator, so the count stays at 2.
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 2);
}

TEST_F(Sounds, DeviceControlsReachTheShellsClasses) {
    // SBMediaController answers the ringer state through its shared instance, and
    // SBAssistantController answers assistant visibility as a class method. Both reflect the
    // controls set through SpringBoard::, checked before and after setting them.
    id media = msg(objc_getClass("SBMediaController"), "sharedInstance"_sel);
    Class assistant = objc_getClass("SBAssistantController");
    EXPECT_FALSE(msg<BOOL>(media, "isRingerMuted"_sel));
    EXPECT_FALSE(msg<BOOL>(assistant, "isAssistantViewVisible:"_sel, NSInteger{1}));
    SpringBoard::setRingerMuted(true);
    SpringBoard::setAssistantViewVisible(true);
    EXPECT_TRUE(msg<BOOL>(media, "isRingerMuted"_sel));
    EXPECT_TRUE(msg<BOOL>(assistant, "isAssistantViewVisible:"_sel, NSInteger{1}));
}

}  // namespace

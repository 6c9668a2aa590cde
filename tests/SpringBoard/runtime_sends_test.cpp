// The shell's road sends its messages through the runtime, so that a
// method replaced in the shell's classes sees every call and what it
// answers is what the shell goes on with.
#include "shell_process.h"

#include <Foundation/NSString.h>
#include <objc/runtime.h>

namespace {

using SpringBoard::DeactivationForm;
using RuntimeSends = ShellProcess;

// Replaces a method by one that counts its calls and hands them on, or
// answers `answer` instead when one is set.
template <int N, class Fn>
struct Spy;
// The specialization for methods that return a value. N keeps each spy's static state separate
// when two spies share a signature, such as the three label spies typed id (*)(id, SEL).
template <int N, class R, class Self, class... A>
struct Spy<N, R (*)(Self, SEL, A...)> {
    using Fn = R (*)(Self, SEL, A...);
    // Holds the implementation that method_setImplementation displaced, so replacement can forward
    // to it.
    static inline Fn original = nullptr;
    static inline int calls = 0;
    // When set, every call returns this value without reaching the original.
    static inline std::optional<R> answer;

    static R replacement(Self self, SEL sel, A... args) {
        ++calls;
        if (answer) return *answer;
        return original(self, sel, args...);
    }
    // ASSERT_NE fails the test and returns before the swap if the method was not found.
    static void install(Method method) {
        ASSERT_NE(method, nullptr);
        original = reinterpret_cast<Fn>(method_setImplementation(method, reinterpret_cast<IMP>(&replacement)));
    }
};
// Void methods have no value to answer with, so swallow drops the call instead of forwarding it.
template <int N, class Self, class... A>
struct Spy<N, void (*)(Self, SEL, A...)> {
    using Fn = void (*)(Self, SEL, A...);
    static inline Fn original = nullptr;
    static inline int calls = 0;
    static inline bool swallow = false;

    static void replacement(Self self, SEL sel, A... args) {
        ++calls;
        if (!swallow) original(self, sel, args...);
    }
    static void install(Method method) {
        ASSERT_NE(method, nullptr);
        original = reinterpret_cast<Fn>(method_setImplementation(method, reinterpret_cast<IMP>(&replacement)));
    }
};

// Looks up the method by class and selector name, giving null when either is missing, which
// install then rejects.
Method instanceMethod(const char* cls, const char* sel) {
    return class_getInstanceMethod(objc_getClass(cls), sel_registerName(sel));
}
Method classMethod(const char* cls, const char* sel) {
    return class_getClassMethod(objc_getClass(cls), sel_registerName(sel));
}

using FireNotification = Spy<1, void (*)(id, SEL, id)>;
using IsAlarmNotification = Spy<2, BOOL (*)(Class, SEL, id)>;
using UnlockActionLabel = Spy<3, id (*)(id, SEL)>;
using FullUnlockActionLabel = Spy<4, id (*)(id, SEL)>;
using UnlockActionLabelOverride = Spy<5, id (*)(id, SEL)>;
using SoundDidStartPlaying = Spy<6, void (*)(id, SEL, id)>;
using ShouldVibrate = Spy<7, BOOL (*)(Class, SEL, id)>;
using CreateUI = Spy<8, void (*)(id, SEL)>;
using Deactivate = Spy<9, void (*)(id, SEL, id)>;
using DeactivateReason = Spy<10, void (*)(id, SEL, id, NSInteger)>;
using DeactivateReasonAnimated = Spy<11, void (*)(id, SEL, id, NSInteger, BOOL)>;

// Replaces each method on the alarm path: notification firing, the alarm check, the bulletin
// labels, sound start, vibration, the volume display and the three deactivation forms.
void installSpies() {
    FireNotification::install(instanceMethod("UNLocalNotificationClient", "_fireNotification:"));
    IsAlarmNotification::install(classMethod("AlarmManager", "isAlarmNotification:"));
    UnlockActionLabel::install(instanceMethod("BBBulletin", "unlockActionLabel"));
    FullUnlockActionLabel::install(instanceMethod("BBBulletin", "fullUnlockActionLabel"));
    UnlockActionLabelOverride::install(instanceMethod("BBBulletin", "unlockActionLabelOverride"));
    SoundDidStartPlaying::install(instanceMethod("SBSoundController", "_soundDidStartPlaying:"));
    ShouldVibrate::install(classMethod("SBSoundPreferences", "shouldVibrateForCurrentRingerStateWithAudioCategory:"));
    CreateUI::install(instanceMethod("SBHUDController", "_createUI"));
    Deactivate::install(instanceMethod("SBAlertItemsController", "deactivateAlertItem:"));
    DeactivateReason::install(instanceMethod("SBAlertItemsController", "deactivateAlertItem:reason:"));
    DeactivateReasonAnimated::install(instanceMethod("SBAlertItemsController", "deactivateAlertItem:reason:animated:"));
}

TEST_F(RuntimeSends, EveryStepOfTheRoadGoesThroughTheRuntime) {
    installSpies();
    // Three rounds, one per deactivation form, so each step before dismissal runs three times and
    // each deactivation method runs once.
    for (DeactivationForm form :
         {DeactivationForm::AlertItem, DeactivationForm::AlertItemReason, DeactivationForm::AlertItemReasonAnimated}) {
        shell.fireAlarmNotification("A1");
        shell.runMainLoop();
        shell.dismissAlarm({form});
    }
    // One volume change builds the volume display once, which gives _createUI its single call.
    shell.setVolume("Ringtone", 0.5f);

    // Each row copies its counter when the array is built, after all the steps have run.
    struct Row {
        const char* method;
        int calls, expected;
    };
    const Row rows[] = {
        {"-[UNLocalNotificationClient _fireNotification:]", FireNotification::calls, 3},
        {"+[AlarmManager isAlarmNotification:]", IsAlarmNotification::calls, 3},
        {"-[BBBulletin unlockActionLabel]", UnlockActionLabel::calls, 3},
        {"-[BBBulletin fullUnlockActionLabel]", FullUnlockActionLabel::calls, 3},
        {"-[BBBulletin unlockActionLabelOverride]", UnlockActionLabelOverride::calls, 3},
        {"-[SBSoundController _soundDidStartPlaying:]", SoundDidStartPlaying::calls, 3},
        {"+[SBSoundPreferences shouldVibrate...]", ShouldVibrate::calls, 3},
        {"-[SBHUDController _createUI]", CreateUI::calls, 1},
        {"-[SBAlertItemsController deactivateAlertItem:]", Deactivate::calls, 1},
        {"-[SBAlertItemsController deactivateAlertItem:reason:]", DeactivateReason::calls, 1},
        {"-[SBAlertItemsController deactivateAlertItem:reason:animated:]", DeactivateReasonAnimated::calls, 1},
    };
    for (const Row& row : rows) EXPECT_EQ(row.calls, row.expected) << row.method;
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 1);
}

TEST_F(RuntimeSends, TheShellGoesOnWithWhatTheReplacementsAnswer) {
    installSpies();
    // Set before any step, so the first bulletin and the first vibration decision already use
    // these answers.
    UnlockActionLabelOverride::answer = "custom"_ns;
    ShouldVibrate::answer = NO;
    // Swallowing _createUI leaves no volume indicator built, and swallowing deactivateAlertItem:
    // keeps the dismissal from reaching the shell.
    CreateUI::swallow = true;
    Deactivate::swallow = true;

    shell.fireAlarmNotification("A1");
    shell.runMainLoop();
    shell.setVolume("Ringtone", 0.5f);
    EXPECT_EQ(shell.bulletinsShown().back().unlockActionLabelOverride, "custom");
    EXPECT_EQ(shell.vibrationDecision(), false);
    EXPECT_EQ(shell.volumeIndicatorsBuilt(), 0);

    shell.dismissAlarm();  // the shell never receives it: the alarm rings on
    EXPECT_TRUE(shell.soundPlaying());
    EXPECT_EQ(shell.activeAlertItems(), 1u);
}

}  // namespace

/*
 * Tests what injecting the library does to simulated phone processes: which processes load it, the
 * system version below which no hooks go in, the methods it adds to `Alarm`, the classes it
 * exports, and how it reacts to a settings-change notification or a host method with another
 * signature. Each process is built from `PhoneOptions`, and `PhoneProcess::inject` returns the
 * names of the libraries it loaded. Most checks take method implementations before `inject` and
 * compare them afterwards. Termination requests and system log lines are read back through the
 * `device` helpers after the fact.
 */
#include "phone_process.h"

#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSString.h>
#include <device/system_log.h>
#include <device/termination_requests.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <MobileTimer/Alarm.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SpringBoard.h>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// Posts the settings-change notification on the Darwin center. With BackBoardServices present, the
// tests expect one `clockRefresh` request for each post.
void postSettingsChanged() {
    CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(),
                                         "net.quillfen.Morrowbell2/prefsChanged"_ns, nullptr, nullptr, true);
}

// The one termination request a settings change may produce. `device::terminationRequests()` is
// compared with it field by field, so the bundle, the number, the flag and the reason text all
// have to match.
const device::TerminationRequest clockRefresh{"com.apple.mobiletimer", 5, true, "Killed to Refresh UI."};

// A process that is the Clock app and has only the MobileTimer classes, so `Alarm` and
// `AlarmManager` exist but the shell classes do not.
PhoneOptions clockApp() {
    PhoneOptions options;
    options.bundleIdentifier = clockBundle;
    options.executableName = "MobileTimer";
    options.registerClasses = MobileTimerRegisterClasses;
    return options;
}

// `class_respondsToSelector` also counts inherited methods, so this tells whether a selector is
// reachable at all, not where it is defined.
bool alarmAnswers(const char* selector) {
    return class_respondsToSelector(objc_getClass("Alarm"), sel_registerName(selector));
}

// Each method the library changes, and what the process had before.
struct Row {
    const char* className;
    const char* selector;
    bool classMethod = false;
};

// The ten shell rows. Only the last is a class method, so its implementation is looked up on the
// metaclass.
const Row shellRows[] = {
    {"UNLocalNotificationClient", "_fireNotification:"},
    {"SBHUDController", "_createUI"},
    {"BBBulletin", "unlockActionLabel"},
    {"BBBulletin", "fullUnlockActionLabel"},
    {"BBBulletin", "unlockActionLabelOverride"},
    {"SBSoundController", "_soundDidStartPlaying:"},
    {"SBAlertItemsController", "deactivateAlertItem:"},
    {"SBAlertItemsController", "deactivateAlertItem:reason:"},
    {"SBAlertItemsController", "deactivateAlertItem:reason:animated:"},
    {"SBSoundPreferences", "shouldVibrateForCurrentRingerStateWithAudioCategory:", true},
};

// `object_getClass` on a class object gives its metaclass, which is where class methods live. For
// a selector the class lacks, `class_getMethodImplementation` returns the runtime's forwarding
// entry rather than null.
IMP implementation(const Row& row) {
    Class cls = objc_getClass(row.className);
    if (row.classMethod) cls = object_getClass(cls);
    return class_getMethodImplementation(cls, sel_registerName(row.selector));
}

// How many of the shell's rows changed their method when the library was injected.
size_t shellRowsReplaced(const std::string& version) {
    // Builds a process with both the shell and MobileTimer classes, reporting the given
    // CoreFoundation version, and counts what the injection changed.
    PhoneOptions options;
    options.coreFoundationVersion = version;
    options.registerClasses = [] {
        SpringBoardRegisterClasses();
        MobileTimerRegisterClasses();
    };
    PhoneProcess phone(options);
    std::vector<IMP> before;
    for (const Row& row : shellRows) before.push_back(implementation(row));
    phone.inject();
    size_t replaced = 0;
    for (size_t i = 0; i < std::size(shellRows); ++i) replaced += implementation(shellRows[i]) != before[i];
    // Each added `Alarm` selector adds one to the count. A full install therefore gives 10 + 3 =
    // 13, while a skipped one gives 0 + 0 + 0 = 0.
    return replaced + alarmAnswers("alarmId") + alarmAnswers("setAlarmId:") + alarmAnswers("notification");
}

TEST(Injection, FromIOS9OnEveryRowIsInstalledInTheShell) {
    // With version "1240.1", all ten shell rows are replaced and all three `Alarm` methods are
    // added.
    EXPECT_EQ(shellRowsReplaced("1240.1"), std::size(shellRows) + 3);
}

TEST(Injection, BelowIOS9NoRowIsInstalledInTheShell) {
    // At "1240.09", only just below "1240.1", nothing at all is installed.
    EXPECT_EQ(shellRowsReplaced("1240.09"), 0u);
}

// A process with another bundle identifier loads no library, and the library's `MBAlarm` class is
// never registered.
TEST(Injection, OtherAppsDoNotLoadTheLibrary) {
    PhoneOptions options;
    options.bundleIdentifier = "com.apple.Preferences";
    options.executableName = "Preferences";
    PhoneProcess phone(options);
    EXPECT_TRUE(phone.inject().empty());
    EXPECT_EQ(objc_getClass("MBAlarm"), nullptr);
}

// The three added methods are backed by the Clock's own data. `alarmId` reads the same value as
// the host's `alarmID`, and `notification` reads the `notification` ivar, which stays nil until it
// is set directly.
TEST(Injection, AddsTheAlarmMethodsWhereTheProcessHasTheClocksModel) {
    PhoneProcess phone(clockApp());
    phone.inject();
    for (const char* selector : {"alarmId", "setAlarmId:", "notification"}) EXPECT_TRUE(alarmAnswers(selector));

    auto alarm = objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, "A1"_ns);
    EXPECT_TRUE(NSStringEquals(msg(alarm, "alarmID"_sel), "A1"));
    EXPECT_TRUE(NSStringEquals(msg(alarm, "alarmId"_sel), "A1"));
    EXPECT_EQ(msg(alarm, "notification"_sel), nullptr);
    auto notification = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
    static_cast<Alarm*>(alarm.get())->notification = notification;
    EXPECT_EQ(msg(alarm, "notification"_sel), notification.get());
}

// Looking up an `OBJC_CLASS_$_` symbol yields a pointer to the class object. It has to be the very
// class the runtime registered under that name.
TEST(Injection, ExportsItsClasses) {
    PhoneProcess phone(clockApp());
    phone.inject();
    for (const char* name : {"MBAlarm", "MBAlarmCurrent", "MB2Localizer"}) {
        Class* exported = phone.symbol<Class>(("OBJC_CLASS_$_" + std::string(name)).c_str());
        ASSERT_NE(exported, nullptr) << name;
        EXPECT_EQ(*exported, objc_getClass(name)) << name;
    }
}

// This `Alarm` declares no ivars at all, yet the added `notification` method still answers nil.
TEST(Injection, TheNotificationIvarIsLookedUpByName) {
    PhoneOptions options = clockApp();
    // A Clock whose alarms keep no notification.
    options.registerClasses = [] { objc::ClassBuilder<>("Alarm", "NSObject").registerClass(); };
    PhoneProcess phone(options);
    phone.inject();
    auto alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
    EXPECT_EQ(msg(alarm, "notification"_sel), nullptr);
}

// A bare process still loads the library (one entry), even though none of the host classes exist.
TEST(Injection, AProcessWithoutTheClassesStartsWithNothingInstalled) {
    PhoneProcess phone;
    EXPECT_EQ(phone.inject().size(), 1u);
    EXPECT_EQ(objc_getClass("Alarm"), nullptr);
}

// At "1240.0999", still below the cutoff, no hooks go in, but the labels are loaded and a settings
// change still asks for the Clock's termination.
TEST(Injection, BelowIOS9NothingIsInstalledButSettingsChangesStillWork) {
    PhoneOptions options = clockApp();
    options.coreFoundationVersion = "1240.0999";
    PhoneProcess phone(options);
    phone.inject();
    EXPECT_FALSE(alarmAnswers("alarmId"));
    EXPECT_NE(phone.symbol<objc::Strong<NSString>>("lVolumeOptions")->get(), nullptr);
    postSettingsChanged();
    EXPECT_EQ(device::terminationRequests(), std::vector<device::TerminationRequest>{clockRefresh});
}

// There is no de-duplication: two posts give two identical requests.
TEST(Injection, EverySettingsChangeAsksForTheClocksEnd) {
    PhoneOptions options = clockApp();
    options.coreFoundationVersion = "1240.1";
    PhoneProcess phone(options);
    phone.inject();
    EXPECT_TRUE(alarmAnswers("alarmId"));
    postSettingsChanged();
    postSettingsChanged();
    EXPECT_EQ(device::terminationRequests(), (std::vector<device::TerminationRequest>{clockRefresh, clockRefresh}));
}

// A host whose `_createUI` takes an argument, unlike the one the library hooks.
NSInteger createdWith = 0;
// Its `NSInteger` argument is stored in `createdWith`, so the test can see that the host's own
// method still runs after injection.
void createUIWithStyle(id, SEL, NSInteger style) {
    createdWith = style;
}

// Checks that a mismatched row is skipped without stopping the rest. Exactly one log line must
// name the skipped method with an `MS:Warning` marker, the host method must still receive its
// argument of 7, and later rows such as `addAlarm:active:` and the `Alarm` methods must still be
// installed.
TEST(Injection, AHostMethodWithAnotherSignatureIsSkippedWithAWarningAndTheRestIsInstalled) {
    PhoneOptions options = clockApp();
    options.registerClasses = [] {
        MobileTimerRegisterClasses();
        objc::ClassBuilder<>("SBHUDController", "NSObject").method("_createUI", &createUIWithStyle).registerClass();
    };
    PhoneProcess phone(options);
    const Row laterRow{"AlarmManager", "addAlarm:active:"};
    IMP laterRowBefore = implementation(laterRow);

    ASSERT_EQ(phone.inject().size(), 1u);

    auto warnings = device::systemLogLines();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MS:Warning"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("-[SBHUDController _createUI]"), std::string::npos) << warnings[0];
    auto hud = objc::adopt(msg(objc_getClass("SBHUDController"), "new"_sel));
    msg<void>(hud, "_createUI"_sel, NSInteger{7});
    EXPECT_EQ(createdWith, 7);
    EXPECT_TRUE(alarmAnswers("alarmId"));
    EXPECT_NE(implementation(laterRow), laterRowBefore);
}

// Without BackBoardServices, posting a settings change leaves the list of termination requests
// empty.
TEST(Injection, WithoutBackBoardServicesASettingsChangeEndsNothing) {
    PhoneOptions options;
    options.withBackBoardServices = false;
    PhoneProcess phone(options);
    phone.inject();
    postSettingsChanged();
    EXPECT_TRUE(device::terminationRequests().empty());
}

}  // namespace
}  // namespace testing_support

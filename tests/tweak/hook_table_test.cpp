// Every row of the hook table, checked through the runtime of a process
// that has every host class: after the injection, each selector on each
// class answers with the library's implementation under the row's encoding.
#include "phone_process.h"

#include <Clock/Clock.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SpringBoard.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace testing_support {
namespace {

// `Replace` rows must find a method the host already answered and change its implementation. `Add`
// rows must give the class a method it did not hold itself before injection.
enum class Kind { Replace, Add };
// `ClassMethod` rows are resolved on the metaclass, because class methods live in its method list.
enum class Target { Instance, ClassMethod };

// One hook: the class and selector, whether it replaces or adds, the exact type encoding the
// installed method must carry, and where it lives (an instance method unless stated). In "v@:@q",
// for example, the method returns void and takes self, `_cmd`, an object and an `NSInteger`.
struct Row {
    const char* className;
    const char* selector;
    Kind kind;
    const char* encoding;
    Target target = Target::Instance;
};

using enum Kind;

// The whole table, 51 rows, in the order the trace numbers follow. Row 30, the
// `SBSoundPreferences` one, is the only class method.
const Row hookTable[] = {
    {"Alarm", "alarmId", Add, "@@:"},
    {"Alarm", "setAlarmId:", Add, "v@:@"},
    {"Alarm", "notification", Add, "@@:"},
    {"UNLocalNotificationClient", "_fireNotification:", Replace, "v@:@"},
    {"SBHUDController", "_createUI", Replace, "v@:"},
    {"BBBulletin", "unlockActionLabel", Replace, "@@:"},
    {"BBBulletin", "fullUnlockActionLabel", Replace, "@@:"},
    {"BBBulletin", "unlockActionLabelOverride", Replace, "@@:"},
    {"SBSoundController", "_soundDidStartPlaying:", Replace, "v@:@"},
    {"SBAlertItemsController", "deactivateAlertItem:", Replace, "v@:@"},
    {"SBAlertItemsController", "deactivateAlertItem:reason:", Replace, "v@:@q"},
    {"SBAlertItemsController", "deactivateAlertItem:reason:animated:", Replace, "v@:@qB"},
    {"EditAlarmViewController", "viewDidLoad", Replace, "v@:"},
    {"EditAlarmViewController", "createAndLoadInterstitial", Add, "@@:"},
    {"EditAlarmViewController", "interstitial:didFailToReceiveAdWithError:", Add, "v@:@@"},
    {"EditAlarmViewController", "repeatAdRequest", Add, "v@:"},
    {"EditAlarmViewController", "interstitialDidReceiveAd:", Add, "v@:@"},
    {"EditAlarmViewController", "loadView", Replace, "v@:"},
    {"EditAlarmViewController", "viewWillDisappear:", Replace, "v@:B"},
    {"EditAlarmViewController", "initWithAlarm:", Replace, "@@:@"},
    {"EditAlarmViewController", "_doneButtonClicked:", Replace, "v@:@"},
    {"EditAlarmViewController", "dismiss:", Add, "v@:@"},
    {"EditAlarmViewController", "numberOfSectionsInTableView:", Replace, "q@:@"},
    {"EditAlarmViewController", "tableView:numberOfRowsInSection:", Replace, "q@:@q"},
    {"EditAlarmViewController", "tableView:cellForRowAtIndexPath:", Replace, "@@:@@"},
    {"EditAlarmViewController", "tableView:didSelectRowAtIndexPath:", Replace, "v@:@@"},
    {"AlarmManager", "addAlarm:active:", Replace, "v@:@B"},
    {"AlarmManager", "updateAlarm:active:", Replace, "v@:@B"},
    {"AlarmManager", "removeAlarm:", Replace, "v@:@"},
    {"SBSoundPreferences", "shouldVibrateForCurrentRingerStateWithAudioCategory:", Replace, "B@:@",
     Target::ClassMethod},
    {"AlarmViewController", "viewDidLoad", Replace, "v@:"},
    {"AlarmViewController", "viewWillAppear:", Replace, "v@:B"},
    {"AlarmViewController", "adView:didFailToReceiveAdWithError:", Add, "v@:@@"},
    {"AlarmViewController", "adViewDidReceiveAd:", Add, "v@:@"},
    {"AlarmViewController", "repeatAdRequest", Add, "v@:"},
    {"AlarmViewController", "viewWillDisappear:", Replace, "v@:B"},
    {"AlarmViewController", "applicationDidEnterForeground", Add, "v@:"},
    {"AlarmViewController", "applicationWillTerminate", Add, "v@:"},
    {"AlarmViewController", "tableView:cellForRowAtIndexPath:", Replace, "@@:@@"},
    {"AlarmViewController", "handleTap:", Add, "v@:@"},
    {"AlarmViewController", "setEditing:animated:", Replace, "v@:BB"},
    {"AlarmViewController", "selectAll", Add, "v@:"},
    {"AlarmViewController", "editAll", Add, "v@:"},
    {"AlarmViewController", "alertView:clickedButtonAtIndex:", Add, "v@:@q"},
    {"AlarmViewController", "removeAll", Add, "v@:"},
    {"AlarmViewController", "editButtonItem", Replace, "@@:"},
    {"AlarmViewController", "tableView:canEditRowAtIndexPath:", Replace, "B@:@@"},
    {"AlarmViewController", "tableView:shouldHighlightRowAtIndexPath:", Replace, "B@:@@"},
    {"AlarmViewController", "init", Replace, "@@:"},
    {"AlarmViewController", "alarmToggleButtonPressed", Add, "v@:"},
    {"AlarmViewController", "dismiss:", Add, "v@:@"},
};

// Returns null when no class is registered under the name, which the test asserts against before
// using the result.
Class targetClass(const Row& row) {
    return row.target == Target::ClassMethod ? objc_getMetaClass(row.className) : objc_getClass(row.className);
}

// The method that the class itself holds, not one it inherits.
Method ownMethod(Class cls, SEL sel) {
    // `class_getInstanceMethod` also searches superclasses. A result identical to the superclass's
    // lookup is therefore inherited and is reported as null, while an override yields a different
    // `Method` and counts as the class's own. A root class with no superclass has every method it
    // answers counted as its own.
    Method method = class_getInstanceMethod(cls, sel);
    Class superclass = class_getSuperclass(cls);
    if (method && superclass && class_getInstanceMethod(superclass, sel) == method) return nullptr;
    return method;
}

// `dladdr` maps the code address to the image that contains it. Only the file name is returned;
// the result is empty when the address is null or lies in no loaded image.
std::string imageOf(IMP imp) {
    Dl_info info{};
    if (!imp || !dladdr(reinterpret_cast<void*>(imp), &info) || !info.dli_fname) return "";
    return std::filesystem::path(info.dli_fname).filename();
}

// A snapshot of each row taken before injection, kept at the same index as its row in `hookTable`.
struct Before {
    IMP answered;  // what the class answered the selector with, or none
    bool own;      // whether the class itself held the method
};

// Snapshots every row, injects the library, then checks each row against its snapshot.
TEST(HookTable, EveryRowTakesEffectOnItsClassUnderItsEncoding) {
    // Pins the row count, so a row added to or dropped from the table fails here first.
    ASSERT_EQ(std::size(hookTable), 51u);
    PhoneOptions options;
    // Registers the SpringBoard, MobileTimer and Clock classes so that every row's class exists in
    // this one process.
    options.registerClasses = [] {
        SpringBoardRegisterClasses();
        MobileTimerRegisterClasses();
        ClockRegisterClasses();
    };
    PhoneProcess phone(options);

    std::vector<Before> before;
    for (const Row& row : hookTable) {
        Class cls = targetClass(row);
        ASSERT_NE(cls, nullptr) << row.className;
        SEL sel = sel_registerName(row.selector);
        // The implementation is only recorded when the class responds. Otherwise
        // `class_getMethodImplementation` would return the forwarding entry, and "the host had the
        // method" would always pass.
        before.push_back({class_respondsToSelector(cls, sel) ? class_getMethodImplementation(cls, sel) : nullptr,
                          ownMethod(cls, sel) != nullptr});
    }
    // Exactly one library has to be loaded into this process.
    ASSERT_EQ(phone.inject(), std::vector<std::string>{"Morrowbell2Lite"});

    for (size_t i = 0; i < std::size(hookTable); ++i) {
        const Row& row = hookTable[i];
        // Labels each row by its 1-based number and method, e.g. "30: +[SBSoundPreferences
        // shouldVibrateForCurrentRingerStateWithAudioCategory:]".
        SCOPED_TRACE(std::to_string(i + 1) + ": " + (row.target == Target::ClassMethod ? "+[" : "-[") + row.className +
                     " " + row.selector + "]");
        Class cls = targetClass(row);
        SEL sel = sel_registerName(row.selector);
        // After injection, every row's method must be held by the class itself, whether it was
        // added or replaced.
        Method method = ownMethod(cls, sel);
        ASSERT_NE(method, nullptr) << "the class itself answers the selector";
        EXPECT_STREQ(method_getTypeEncoding(method), row.encoding);
        // The live implementation has to come from the library's dylib, not from the host or a
        // superclass.
        EXPECT_EQ(imageOf(method_getImplementation(method)), "Morrowbell2Lite.dylib");
        // `Replace` rows need an implementation that existed before and has now changed. `Add`
        // rows only need the class not to have held the method itself, so one it merely inherited
        // still counts as added.
        if (row.kind == Replace) {
            EXPECT_NE(before[i].answered, nullptr) << "the host had the method";
            EXPECT_NE(method_getImplementation(method), before[i].answered);
        } else {
            EXPECT_FALSE(before[i].own) << "the host lacked the method";
        }
    }
}

}  // namespace
}  // namespace testing_support

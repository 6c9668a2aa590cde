#include "phone_process.h"

#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SpringBoard.h>
#include <objc/handles.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace testing_support {
namespace {

using Label = objc::Strong<NSString>;

const char* const labelNames[] = {
    "lSnoozeOptions", "lSnoozeDuration", "lFadeDuration", "lDefault", "lCustom", "lMeasure", "lSeconds", "lMinutes",
    "lHours", "lVolumeOptions", "lVibrateRing", "lVibrateSilent", "lAutoDismissOptions", "lAutoDismissTime",
    "lDisabled", "lAutoDismissAction", "lAutoDismissText1", "lAutoDismissText2", "lPopupCancel", "lPopupOk",
    "lCalcAlarm", "lCalcOptions", "lCalcEnabled", "lCalcDifficult", "lCalcDifficult_easy", "lCalcDifficult_normal",
    "lCalcDifficult_hard", "lCalcDifficult_lifeless", "lRemoveAlarmsMessage", "lRemoveAlarmsYes", "lRemoveAlarmsNo"};

std::string label(const PhoneProcess& phone, const char* name) {
    Label* global = phone.symbol<Label>(name);
    EXPECT_NE(global, nullptr) << name;
    return global ? StdStringFromNSString(global->get()) : "";
}

TEST(Labels, AreLoadedFromTheBundlesDefaultTableAtInjection) {
    PhoneProcess phone;
    phone.inject();
    EXPECT_EQ(label(phone, "lVolumeOptions"), "Alarm Volume");
    EXPECT_EQ(label(phone, "lCalcDifficult_lifeless"), "Lifeless");
    EXPECT_EQ(label(phone, "lRemoveAlarmsNo"), "Keep");
    for (const char* name : labelNames) EXPECT_FALSE(label(phone, name).empty()) << name;
}

TEST(Labels, AKeyTheTableLacksShowsAsItself) {
    PhoneProcess phone;
    std::ofstream(device::resolve("/Library/PreferenceBundles/Morrowbell2Lite.bundle/en.lproj/Localizable.strings"))
        << "\"VIBRATE_RING\" = \"Buzz\";\n";
    phone.inject();
    EXPECT_EQ(label(phone, "lVibrateRing"), "Buzz");
    EXPECT_EQ(label(phone, "lVolumeOptions"), "VOLUME_OPTIONS");
}

// What the process's runtime shows each time the label loader opens the
// settings bundle: whether the installer's first row (`-[Alarm alarmId]`)
// is in place by then.
std::vector<bool> installedAtBundleOpen;
id (*originalBundleWithPath)(Class, SEL, id) = nullptr;
id bundleWithPathSpy(Class cls, SEL sel, id path) {
    if (StdStringFromNSString(path) == "/Library/PreferenceBundles/Morrowbell2Lite.bundle")
        installedAtBundleOpen.push_back(class_respondsToSelector(objc_getClass("Alarm"), sel_registerName("alarmId")));
    return originalBundleWithPath(cls, sel, path);
}

TEST(Labels, LoadAfterTheHooksAreInstalled) {
    PhoneOptions options;
    options.registerClasses = [] {
        SpringBoardRegisterClasses();
        MobileTimerRegisterClasses();
    };
    PhoneProcess phone(options);
    Method bundleWithPath = class_getClassMethod(objc_getClass("NSBundle"), sel_registerName("bundleWithPath:"));
    originalBundleWithPath = reinterpret_cast<id (*)(Class, SEL, id)>(
        method_setImplementation(bundleWithPath, reinterpret_cast<IMP>(&bundleWithPathSpy)));

    phone.inject();

    EXPECT_EQ(installedAtBundleOpen, std::vector<bool>(31, true));
    EXPECT_EQ(label(phone, "lVolumeOptions"), "Alarm Volume");
}

TEST(Labels, HoldNoTextWithoutTheSettingsBundle) {
    PhoneOptions options;
    options.withSettingsBundle = false;
    PhoneProcess phone(options);
    phone.inject();
    for (const char* name : labelNames) EXPECT_EQ(phone.symbol<Label>(name)->get(), nullptr) << name;
}

}  // namespace
}  // namespace testing_support

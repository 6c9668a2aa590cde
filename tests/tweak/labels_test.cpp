#include "phone_process.h"

#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/handles.h>

#include <gtest/gtest.h>

#include <fstream>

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

TEST(Labels, HoldNoTextWithoutTheSettingsBundle) {
    PhoneOptions options;
    options.withSettingsBundle = false;
    PhoneProcess phone(options);
    phone.inject();
    for (const char* name : labelNames) EXPECT_EQ(phone.symbol<Label>(name)->get(), nullptr) << name;
}

}  // namespace
}  // namespace testing_support

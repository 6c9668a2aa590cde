/*
 * Tests the exported `NSString` globals that injection fills from the settings bundle's English
 * string table. They check the default texts, that each global holds its own key, and that a key
 * missing from the table falls back to the key itself. They also check that loading happens after
 * the hooks are installed, and that the globals stay nil when there is no bundle. `labelKeys`
 * drives most loops, and `label` reads a global by its exported symbol name.
 */
#include "phone_process.h"

#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/SpringBoard.h>
#include <device/device_root.h>
#include <objc/handles.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace testing_support {
namespace {

using Label = objc::Strong<NSString>;

// Each exported label and the key of the default string table it holds.
const struct {
    // The key in `Localizable.strings` and the symbol name of the global the library fills from
    // it.
    const char* key;
    const char* name;
} labelKeys[] = {
    {"SNOOZE_OPTIONS", "lSnoozeOptions"},
    {"SNOOZE_DURATION", "lSnoozeDuration"},
    {"FADE_DURATION", "lFadeDuration"},
    {"LABEL_DEFAULT", "lDefault"},
    {"LABEL_CUSTOM", "lCustom"},
    {"LABEL_MEASURE", "lMeasure"},
    {"LABEL_SECONDS", "lSeconds"},
    {"LABEL_MINUTES", "lMinutes"},
    {"LABEL_HOURS", "lHours"},
    {"VOLUME_OPTIONS", "lVolumeOptions"},
    {"VIBRATE_RING", "lVibrateRing"},
    {"VIBRATE_SILENT", "lVibrateSilent"},
    {"AUTO_DISMISS_OPTIONS", "lAutoDismissOptions"},
    {"AUTO_DISMISS_TIME", "lAutoDismissTime"},
    {"LABEL_DISABLED", "lDisabled"},
    {"AUTO_DISMISS_ACTION", "lAutoDismissAction"},
    {"AUTO_DISMISS_TEXT1", "lAutoDismissText1"},
    {"AUTO_DISMISS_TEXT2", "lAutoDismissText2"},
    {"POPUP_CANCEL", "lPopupCancel"},
    {"POPUP_OK", "lPopupOk"},
    {"CALC_ALARM", "lCalcAlarm"},
    {"CALC_OPTIONS", "lCalcOptions"},
    {"CALC_ENABLED", "lCalcEnabled"},
    {"CALC_DIFFICULT", "lCalcDifficult"},
    {"CALC_DIFFICULT_0", "lCalcDifficult_easy"},
    {"CALC_DIFFICULT_1", "lCalcDifficult_normal"},
    {"CALC_DIFFICULT_2", "lCalcDifficult_hard"},
    {"CALC_DIFFICULT_3", "lCalcDifficult_lifeless"},
    {"REMOVE_ALARMS_MESSAGE", "lRemoveAlarmsMessage"},
    {"REMOVE_ALARMS_YES", "lRemoveAlarmsYes"},
    {"REMOVE_ALARMS_NO", "lRemoveAlarmsNo"},
};

// A device path, mapped into the test's file tree by `device::resolve` before any file is written.
constexpr const char* stringTable = "/Library/PreferenceBundles/Morrowbell2Lite.bundle/en.lproj/Localizable.strings";

// Reads an exported global by symbol name. A missing symbol records a test failure and yields an
// empty string, so the loop that uses it goes on to the other labels.
std::string label(const PhoneProcess& phone, const char* name) {
    Label* global = phone.symbol<Label>(name);
    EXPECT_NE(global, nullptr) << name;
    return global ? StdStringFromNSString(global->get()) : "";
}

// Checks three known texts of the default table, and that no label comes out empty.
TEST(Labels, AreLoadedFromTheBundlesDefaultTableAtInjection) {
    PhoneProcess phone;
    phone.inject();
    EXPECT_EQ(label(phone, "lVolumeOptions"), "Alarm Volume");
    EXPECT_EQ(label(phone, "lCalcDifficult_lifeless"), "Lifeless");
    EXPECT_EQ(label(phone, "lRemoveAlarmsNo"), "Keep");
    for (const auto& row : labelKeys) EXPECT_FALSE(label(phone, row.name).empty()) << row.name;
}

// Each key gets the distinct text "text of KEY", so two globals filled from each other's keys
// would show the swap.
TEST(Labels, EachHoldsTheTextOfItsOwnKey) {
    PhoneProcess phone;
    {
        // The inner scope closes the stream, writing the file out before `inject` reads it.
        std::ofstream table(device::resolve(stringTable));
        for (const auto& row : labelKeys) table << '"' << row.key << "\" = \"text of " << row.key << "\";\n";
    }
    phone.inject();
    ASSERT_EQ(std::size(labelKeys), 31u);
    for (const auto& row : labelKeys) EXPECT_EQ(label(phone, row.name), std::string("text of ") + row.key);
}

// The table holds only `VIBRATE_RING`, so every other global comes back as its own key, e.g.
// `lVolumeOptions` reads "VOLUME_OPTIONS".
TEST(Labels, AKeyTheTableLacksShowsAsItself) {
    PhoneProcess phone;
    std::ofstream(device::resolve(stringTable)) << "\"VIBRATE_RING\" = \"Buzz\";\n";
    phone.inject();
    EXPECT_EQ(label(phone, "lVibrateRing"), "Buzz");
    EXPECT_EQ(label(phone, "lVolumeOptions"), "VOLUME_OPTIONS");
}

// What the process's runtime shows each time the label loader opens the
// settings bundle: whether the installer's first row (`-[Alarm alarmId]`)
// is in place by then.
std::vector<bool> installedAtBundleOpen;
// Holds the real `+[NSBundle bundleWithPath:]`, so the spy can pass every call on unchanged.
id (*originalBundleWithPath)(Class, SEL, id) = nullptr;
// Only opens of the settings bundle's path are recorded. For each one it notes whether `Alarm`
// already answers `alarmId`, which the installer adds.
id bundleWithPathSpy(Class cls, SEL sel, id path) {
    if (StdStringFromNSString(path) == "/Library/PreferenceBundles/Morrowbell2Lite.bundle")
        installedAtBundleOpen.push_back(class_respondsToSelector(objc_getClass("Alarm"), sel_registerName("alarmId")));
    return originalBundleWithPath(cls, sel, path);
}

// Swaps in the spy before injecting, so every bundle open during the label loading is seen.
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

    // Expects 31 opens, one per label in `labelKeys`, each made after the hooks were in place. The
    // loading must also still produce the right text.
    EXPECT_EQ(installedAtBundleOpen, std::vector<bool>(31, true));
    EXPECT_EQ(label(phone, "lVolumeOptions"), "Alarm Volume");
}

// Without the settings bundle, every global is left holding nil.
TEST(Labels, HoldNoTextWithoutTheSettingsBundle) {
    PhoneOptions options;
    options.withSettingsBundle = false;
    PhoneProcess phone(options);
    phone.inject();
    for (const auto& row : labelKeys) EXPECT_EQ(phone.symbol<Label>(row.name)->get(), nullptr) << row.name;
}

}  // namespace
}  // namespace testing_support

// The three flags of the settings file, each read where it shows: the
// master switch in the shell's ringing alarm, mass edition in the Clock's
// edit mode, the toggle-all setting in the Clock's navigation bar.
#include "clock_fixture.h"
#include "shell_fixture.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <UIKit/UIToolbar.h>
#include <device/device_root.h>

#include <functional>
#include <optional>

namespace testing_support {
namespace {

// A value the settings file may hold under a flag's key, and how the flag
// reads it; none: the flag's default.
struct Reading {
    const char* name;
    std::function<objc::Strong<objc_object>()> value;  // none: the key is missing
    std::optional<bool> on;
};

const Reading readings[] = {
    {"NoFile", nullptr, std::nullopt},
    {"KeyMissing", nullptr, std::nullopt},
    {"True", [] { return objc::Strong<objc_object>(NSNumberWithBool(true)); }, true},
    {"False", [] { return objc::Strong<objc_object>(NSNumberWithBool(false)); }, false},
    {"IntegerZero", [] { return objc::Strong<objc_object>(NSNumberWithInteger(0)); }, false},
    {"IntegerOne", [] { return objc::Strong<objc_object>(NSNumberWithInteger(1)); }, true},
    {"IntegerTwo", [] { return objc::Strong<objc_object>(NSNumberWithInteger(2)); }, true},
    {"RealZero", [] { return objc::Strong<objc_object>(NSNumberWithDouble(0.0)); }, false},
    {"RealOne", [] { return objc::Strong<objc_object>(NSNumberWithDouble(1.0)); }, true},
    {"RealHalf", [] { return objc::Strong<objc_object>(NSNumberWithDouble(0.5)); }, true},
};

// The settings file with the flag's key set as the reading says, beside the
// given entries (the file is left out altogether for "NoFile").
void writeFlag(const Reading& reading, const char* key, std::initializer_list<id> alarms = {}) {
    std::filesystem::remove(device::resolve(settingsPath));
    if (std::string_view(reading.name) == "NoFile") return;
    auto root = NSMutableDictionaryWithEntries({{"Alarms"_ns, NSArrayWithObjects(alarms).get()}});
    if (reading.value) msg<void>(root, "setObject:forKey:"_sel, reading.value().get(), NSStringFromStd(key).get());
    writeSettingsFile(root);
}

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.name;
}

std::string readingName(const ::testing::TestParamInfo<Reading>& info) {
    return info.param.name;
}

using MasterSwitch = ShellTest;

TEST_F(MasterSwitch, IsOnByDefaultAndReadsNumbersAsNonZero) {
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.name);
        writeFlag(reading, "enabled", {entry("A1", 0.3).get()});
        shell.setVolume("Ringtone", 0.75f);
        ring("A1");
        const bool on = reading.on.value_or(true);
        // Without a file the alarm rings with the record it was given then.
        const float stored = std::string_view(reading.name) == "NoFile" ? 1.0f : 0.3f;
        EXPECT_FLOAT_EQ(shell.playerVolume(), on ? stored : 0.75f);
        shell.dismissAlarm();
        dispatch::runFor(1);
    }
}

class MassEditionFlag : public ClockTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(MassEditionFlag, IsOnByDefaultAndReadsNumbersAsNonZero) {
    writeFlag(GetParam(), "massedition");
    addClockAlarm("A1", 7);
    start();
    app->pressEditButton();
    app->runMainLoop();
    bool toolbarShown = false;
    for (id view : NSArrayElements(msg(msg(app->alarmList(), "view"_sel), "subviews"_sel)))
        toolbarShown |= objc_isKindOfClass(view, objc_getClass("UIToolbar"));
    EXPECT_EQ(toolbarShown, GetParam().on.value_or(true));
}

INSTANTIATE_TEST_SUITE_P(Readings, MassEditionFlag, ::testing::ValuesIn(readings), readingName);

class ToggleAlarmsFlag : public ClockTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(ToggleAlarmsFlag, IsOffByDefaultAndReadsNumbersAsNonZero) {
    writeFlag(GetParam(), "togglealarms");
    start();
    bool toggleShown = false;
    for (id item : NSArrayElements(msg(msg(app->alarmList(), "navigationItem"_sel), "rightBarButtonItems"_sel)))
        toggleShown |= msg<SEL>(item, "action"_sel) == "alarmToggleButtonPressed"_sel;
    EXPECT_EQ(toggleShown, GetParam().on.value_or(false));
}

INSTANTIATE_TEST_SUITE_P(Readings, ToggleAlarmsFlag, ::testing::ValuesIn(readings), readingName);

// Every write of the store reloads the flags; a call that writes nothing
// reloads nothing. The master switch, turned off in the file without the
// announcement, shows it: an alarm's dismissal then no longer ends it.
TEST_F(MasterSwitch, IsReloadedAfterEveryWriteOfTheStore) {
    auto anonymous = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    auto second = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(second, "setAlarmId:"_sel, "A2"_ns);
    struct Case {
        const char* what;
        std::function<void()> call;
        bool reloads;
    } cases[] = {
        {"preference stored", [&] { phone.symbol<void(id, id)>("MorrowbellSetPref")("other"_ns, "x"_ns); }, true},
        {"alarm stored", [&] { phone.symbol<void(id)>("MorrowbellSetAlarm")(second); }, true},
        {"alarm removed", [&] { phone.symbol<void(id)>("MorrowbellRemoveAlarm")("A1"_ns); }, true},
        {"unknown alarm removed", [&] { phone.symbol<void(id)>("MorrowbellRemoveAlarm")("A9"_ns); }, false},
        {"alarm without identifier", [&] { phone.symbol<void(id)>("MorrowbellSetAlarm")(anonymous); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSettings({entry("A1", 0.3).get()});
        shell.setVolume("Ringtone", 0.1f);
        ring("A1");
        storeSettings({entry("A1", 0.3).get()}, false);
        c.call();
        shell.dismissAlarm();
        shell.setVolume("Ringtone", 0.6f);
        dispatch::runFor(1);
        EXPECT_FLOAT_EQ(shell.ringtoneVolume(), c.reloads ? 0.6f : 0.1f) << "the ringing ended: the volume came back";
    }
}

}  // namespace
}  // namespace testing_support

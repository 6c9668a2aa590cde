/*
 * Runs the alarm store's add, remove and update paths inside a simulated Clock process with the
 * code injected, and checks the settings file they keep. Each test drives the shared AlarmManager,
 * then compares the stored identifiers, the record fetched through an exported lookup function,
 * and the settings file's modification time. Tests that expect no write first move that time an
 * hour back, so an unchanged time shows that the file was not rewritten.
 */
#include "phone_process.h"
#include "store_fixture.h"

#include <MobileTimer/MobileTimer.h>
#include <device/device_root.h>

#include <filesystem>

namespace testing_support {
namespace {

class AlarmStoreHooks : public ::testing::Test {
protected:
    // Member initialisers run in the constructor, so the process is built from clock() before
    // SetUp injects into it.
    PhoneProcess phone{clock()};
    id store = nil;

    static PhoneOptions clock() {
        PhoneOptions options;
        options.bundleIdentifier = clockBundle;
        options.executableName = "MobileTimer";
        options.registerClasses = MobileTimerRegisterClasses;
        return options;
    }

    void SetUp() override {
        // Injection runs before the store is fetched so that the calls the tests make go through
        // the injected code.
        phone.inject();
        store = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    }

    objc::Strong<objc_object> newAlarm(const std::string& alarmId) {
        auto alarm = objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));
        msg<void>(alarm, "setAlarmID:"_sel, NSStringFromStd(alarmId).get());
        return alarm;
    }

    // Returns the store's own object for the id, not the new alarm built here, whose Strong is
    // released at the end of the statement.
    id add(const std::string& alarmId, bool active = true) {
        msg<void>(store, "addAlarm:active:"_sel, newAlarm(alarmId).get(), active);
        return msg(store, "alarmWithId:"_sel, NSStringFromStd(alarmId).get());
    }

    // An edited copy of a stored alarm, as the Clock's editor saves one.
    objc::Strong<objc_object> editedCopy(id alarm) {
        return objc::adopt(
            msg(msg(objc_getClass("Alarm"), "alloc"_sel), "initWithSettings:"_sel, msg(alarm, "settings"_sel)));
    }

    std::filesystem::file_time_type settingsWritten() {
        return std::filesystem::last_write_time(device::resolve(settingsPath));
    }
    // A time an hour in the past makes any rewrite afterwards show up as a changed modification
    // time.
    void ageSettingsFile() {
        std::filesystem::last_write_time(device::resolve(settingsPath),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
};

TEST_F(AlarmStoreHooks, AnAddedAlarmGetsTheDefaultRecordOnce) {
    writeSettingsFile(NSDictionaryWithEntries({{"Alarms"_ns, NSArrayWithObjects({entry("A0", 0.2).get()}).get()}}));
    add("A1");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A0", "A1"}));
    // The lookup goes through the function the injected code exports; its result is adopted, so
    // the test treats it as an owned reference.
    auto record = objc::adopt(phone.symbol<id(id)>("MorrowbellGetAlarm")("A1"_ns));
    EXPECT_EQ(msg<float>(record, "volume"_sel), 1.0f);
    EXPECT_TRUE(msg<BOOL>(record, "vibrateRing"_sel));
    EXPECT_TRUE(msg<BOOL>(record, "vibrateSilent"_sel));

    // A0 already has a record from the file, so adding it must leave the file unwritten: the
    // default record goes in only once.
    ageSettingsFile();
    auto before = settingsWritten();
    add("A0");
    EXPECT_EQ(settingsWritten(), before);
}

TEST_F(AlarmStoreHooks, ARemovedAlarmTakesItsRecordAlong) {
    id first = add("A1");
    add("A2");
    msg<void>(store, "removeAlarm:"_sel, first);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A2"});
    // The removed alarm is gone from the Clock's store as well as from the file's identifiers.
    EXPECT_EQ(msg(store, "alarmWithId:"_sel, "A1"_ns), nullptr);

    // Without a record nothing is written, and the Clock still removes the alarm.
    writeSettingsFile(NSDictionaryWithEntries({}));
    ageSettingsFile();
    auto before = settingsWritten();
    msg<void>(store, "removeAlarm:"_sel, msg(store, "alarmWithId:"_sel, "A2"_ns));
    EXPECT_EQ(settingsWritten(), before);
    EXPECT_EQ(msg<NSUInteger>(msg(store, "alarms"_sel), "count"_sel), 0u);
}

TEST_F(AlarmStoreHooks, AnUpdateWithoutSelectionPassesThrough) {
    id alarm = add("A1");
    ageSettingsFile();
    auto before = settingsWritten();
    auto edited = editedCopy(alarm);
    msg<void>(edited, "setAllowsSnooze:"_sel, false);
    // With no selection the update goes through unchanged: the edited copy replaces the stored
    // alarm and takes active=false, and the file keeps its old time.
    msg<void>(store, "updateAlarm:active:"_sel, edited.get(), false);
    EXPECT_EQ(msg(store, "alarmWithId:"_sel, "A1"_ns), edited.get());
    EXPECT_FALSE(msg<BOOL>(edited, "isActive"_sel));
    EXPECT_EQ(settingsWritten(), before);
}

}  // namespace
}  // namespace testing_support

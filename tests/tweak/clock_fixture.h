// The Clock app with the library injected, on screen and active.
#pragma once

#include "phone_process.h"
#include "store_fixture.h"

#include <Clock/App.h>
#include <Clock/Clock.h>
#include <MobileTimer/MobileTimer.h>
#include <ads/AdClientControls.h>
#include <device/device_root.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

#include <optional>

namespace testing_support {

inline PhoneOptions clockOptions() {
    PhoneOptions options;
    options.bundleIdentifier = clockBundle;
    options.executableName = "MobileTimer";
    options.registerClasses = [] {
        MobileTimerRegisterClasses();
        ClockRegisterClasses();
    };
    return options;
}

class ClockTest : public ::testing::Test {
protected:
    PhoneProcess phone{clockOptions()};
    std::optional<Clock::App> app;

    void SetUp() override { ASSERT_EQ(phone.inject().size(), 1u); }
    void TearDown() override { app.reset(); }

    // The user's earlier settings, before the app starts.
    void storeSettings(std::initializer_list<id> alarms, bool massEdition = true, bool toggleAlarms = false) {
        writeSettingsFile(NSDictionaryWithEntries({{"massedition"_ns, NSNumberWithBool(massEdition).get()},
                                                   {"togglealarms"_ns, NSNumberWithBool(toggleAlarms).get()},
                                                   {"Alarms"_ns, NSArrayWithObjects(alarms).get()}}));
    }

    id store() { return msg(objc_getClass("AlarmManager"), "sharedManager"_sel); }

    // A Clock alarm saved before the app starts; the library's add hook
    // gives it a default record unless it has one.
    void addClockAlarm(const std::string& alarmId, NSInteger hour, bool active = true) {
        auto alarm = objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));
        msg<void>(alarm, "setAlarmID:"_sel, NSStringFromStd(alarmId).get());
        msg<void>(alarm, "setHour:"_sel, hour);
        msg<void>(store(), "addAlarm:active:"_sel, alarm.get(), active);
    }

    void start() {
        app.emplace();
        app->runMainLoop();
    }

    objc::Strong<objc_object> record(const std::string& alarmId) {
        return objc::adopt(phone.symbol<id(id)>("MorrowbellGetAlarm")(NSStringFromStd(alarmId).get()));
    }

    objc::Strong<objc_object>& selection() { return *phone.symbol<objc::Strong<objc_object>>("alarmsSelected"); }
    std::vector<std::string> selectedIds() {
        std::vector<std::string> ids;
        for (id alarm : NSArrayElements(selection())) ids.push_back(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
        return ids;
    }
};

// The same fixture with every ad load failing: no interstitial comes over
// an editor, and no banner takes room from the list.
template <class Fixture>
class WithoutAds : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        AdClient::setLoadsFail("No ad to show.");
    }
};

}  // namespace testing_support

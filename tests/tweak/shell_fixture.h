// A system shell with the Clock's model and the library injected, and the
// user's settings at hand.
#pragma once

#include "phone_process.h"
#include "store_fixture.h"

#include <CoreFoundation/CFNotificationCenter.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/Shell.h>
#include <SpringBoard/SpringBoard.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

namespace testing_support {

inline PhoneOptions shellOptions(bool withClockModel = true) {
    PhoneOptions options;
    options.registerClasses = [withClockModel] {
        SpringBoardRegisterClasses();
        if (withClockModel) MobileTimerRegisterClasses();
    };
    return options;
}

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(PhoneOptions options = shellOptions()) : phone(std::move(options)) {}

    void SetUp() override { ASSERT_EQ(phone.inject().size(), 1u); }

    // The user's stored choices for alarms, and the master switch.
    void storeSettings(std::initializer_list<id> alarms, bool enabled = true) {
        writeSettingsFile(NSDictionaryWithEntries(
            {{"enabled"_ns, NSNumberWithBool(enabled).get()}, {"Alarms"_ns, NSArrayWithObjects(alarms).get()}}));
    }

    void settingsChanged() {
        CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(),
                                             "net.quillfen.Morrowbell2/prefsChanged"_ns, nullptr, nullptr, true);
    }

    // The alarm goes off and its sound starts on the next turn.
    void ring(std::string_view alarmId) {
        shell.fireAlarmNotification(alarmId);
        shell.runMainLoop();
    }

    PhoneProcess phone;
    SpringBoard::Shell shell;
};

}  // namespace testing_support

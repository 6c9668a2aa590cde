// A process with the library injected and the settings store at hand.
#pragma once

#include "phone_process.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline constexpr const char* settingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// The settings file as the settings pages or a user's earlier session left it.
objc::Strong<objc_object> settingsFile();
void writeSettingsFile(id root, NSPropertyListFormat format = NSPropertyListXMLFormat_v1_0);
void writeRawSettingsFile(const std::string& bytes);
// The identifiers of the file's "Alarms" entries, in order.
std::vector<std::string> storedIds();
// An "Alarms" entry.
objc::Strong<objc_object> entry(const std::string& alarmId, double volume, bool vibrateRing = true,
                                bool vibrateSilent = false);

// The store's exported functions and records, for a fixture that has a
// `phone` with the library injected.
template <class Fixture>
class WithStore : public Fixture {
protected:
    using Fixture::Fixture;

    id getPref(id key) { return symbol<id(id)>("MorrowbellGetPref")(key); }
    void setPref(id key, id value) { symbol<void(id, id)>("MorrowbellSetPref")(key, value); }
    objc::Strong<objc_object> getAlarm(const std::string& alarmId) {
        return objc::adopt(symbol<id(id)>("MorrowbellGetAlarm")(NSStringFromStd(alarmId).get()));
    }
    void setAlarm(id record) { symbol<void(id)>("MorrowbellSetAlarm")(record); }
    void removeAlarm(const std::string& alarmId) {
        symbol<void(id)>("MorrowbellRemoveAlarm")(NSStringFromStd(alarmId).get());
    }

    // A record as the editor makes one.
    objc::Strong<objc_object> record(const std::string& alarmId, float volume, bool ring = true, bool silent = true) {
        auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "init"_sel));
        msg<void>(alarm, "setAlarmId:"_sel, NSStringFromStd(alarmId).get());
        msg<void>(alarm, "setVolume:"_sel, volume);
        msg<void>(alarm, "setVibrateRing:"_sel, ring);
        msg<void>(alarm, "setVibrateSilent:"_sel, silent);
        return alarm;
    }

private:
    template <class F>
    F* symbol(const char* name) {
        return this->phone.template symbol<F>(name);
    }
};

class InjectedPhoneTest : public ::testing::Test {
protected:
    PhoneProcess phone;

    void SetUp() override { ASSERT_EQ(phone.inject(), std::vector<std::string>{"Morrowbell2Lite"}); }
};

using StoreTest = WithStore<InjectedPhoneTest>;

}  // namespace testing_support

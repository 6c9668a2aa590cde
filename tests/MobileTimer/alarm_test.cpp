/*
 * Tests the Alarm model class registered by the ClockProcess fixture. New alarms must get distinct
 * uppercase version-4 UUID identifiers, and equality and hash must depend only on that identifier.
 * The class must leave the injected selectors unimplemented and keep its notification in an object
 * ivar. initWithSettings: must keep the defaults for missing or wrongly typed settings. Every
 * alarm is built through the Objective-C runtime with msg.
 */
#include "clock_process.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/runtime.h>

#include <regex>

namespace {

using Alarms = ClockProcess;

std::string identifierOf(id alarm) {
    // Turns the alarmID string into a std::string so identifiers can be compared and matched with
    // std::regex.
    return StdStringFromNSString(msg(alarm, "alarmID"_sel));
}

TEST_F(Alarms, NewAlarmsGetFreshIdentifiers) {
    objc::Strong<objc_object> first = newAlarm(), second = newAlarm();
    // Only uppercase hex matches; the literal 4 fixes the version digit and [89AB] the variant
    // digit.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(identifierOf(first), uuid)) << identifierOf(first);
    EXPECT_NE(identifierOf(first), identifierOf(second));
    EXPECT_FALSE(msg<BOOL>(first, "isEqual:"_sel, second.get()));
}

TEST_F(Alarms, EqualityAndHashFollowTheIdentifier) {
    objc::Strong<objc_object> alarm = newAlarm();
    objc::Strong<objc_object> reloaded =
        objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "initWithSettings:"_sel, msg(alarm, "settings"_sel)));
    // A different title must not affect equality, so only the identifier counts.
    msg<void>(reloaded, "setTitle:"_sel, "Changed"_ns);
    ASSERT_NE(reloaded.get(), alarm.get());
    EXPECT_TRUE(msg<BOOL>(alarm, "isEqual:"_sel, reloaded.get()));
    EXPECT_EQ(msg<NSUInteger>(alarm, "hash"_sel), msg<NSUInteger>(reloaded, "hash"_sel));

    EXPECT_FALSE(msg<BOOL>(alarm, "isEqual:"_sel, msg(alarm, "alarmID"_sel)));  // same text, not an alarm
    EXPECT_FALSE(msg<BOOL>(alarm, "isEqual:"_sel, nil));
    // Changing just the identifier breaks equality, the converse of the check above.
    msg<void>(reloaded, "setAlarmID:"_sel, "other"_ns);
    EXPECT_FALSE(msg<BOOL>(alarm, "isEqual:"_sel, reloaded.get()));
}

// The injected library adds alarmId, setAlarmId: and notification to Alarm;
// an add only takes where the class lacks the selector.
TEST_F(Alarms, LeaveTheInjectedSelectorsFreeAndKeepTheNotificationInAnIvar) {
    Class alarm = objc_getClass("Alarm");
    for (const char* added : {"alarmId", "setAlarmId:", "notification"})
        EXPECT_FALSE(class_respondsToSelector(alarm, sel_registerName(added))) << added;
    Ivar notification = class_getInstanceVariable(alarm, "_notification");
    ASSERT_NE(notification, nullptr);
    // "@" is the runtime type encoding for an object pointer.
    EXPECT_STREQ(ivar_getTypeEncoding(notification), "@");
}

TEST_F(Alarms, SettingsThatAreMissingOrOfTheWrongKindKeepTheDefaults) {
    objc::Strong<objc_object> defaults = newAlarm();
    objc::Strong<objc_object> settings = NSDictionaryWithEntries(
        {{"hour"_ns, "nine"_ns}, {"title"_ns, NSNumberWithInteger(3)}, {"minute"_ns, NSNumberWithInteger(45)}});
    objc::Strong<objc_object> alarm =
        objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "initWithSettings:"_sel, settings.get()));
    // Compares against a fresh alarm rather than a fixed number, so the check holds whatever the
    // default hour is.
    EXPECT_EQ(msg<NSInteger>(alarm, "hour"_sel), msg<NSInteger>(defaults, "hour"_sel));
    EXPECT_EQ(msg<NSInteger>(alarm, "minute"_sel), 45);
    EXPECT_TRUE(NSStringEquals(msg(alarm, "title"_sel), "Alarm"));
    EXPECT_FALSE(identifierOf(alarm).empty());  // none given: a fresh one
}

}  // namespace

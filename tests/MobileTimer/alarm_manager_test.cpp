/*
 * Runs the alarm manager inside the ClockProcess fixture, which hands out the shared manager
 * through manager(). Tests add, remove and edit alarms and confirm that each change reaches the
 * alarms file by loading it into a second, separate manager. They also check that reloading keeps
 * every alarm field and that first use reads a prepared file and schedules notifications for
 * active alarms. Further checks cover an unreadable file giving no alarms and which notifications
 * isAlarmNotification: accepts. A final plain test checks the classes appear only after
 * MobileTimerRegisterClasses and stay the same when it is called again.
 */
#include "clock_process.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimerControls.h>
#include <UIKit/UILocalNotification.h>
#include <device/device_root.h>
#include <objc/runtime.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AlarmManagerTest = ClockProcess;

std::vector<std::string> identifiers(id alarms) {
    std::vector<std::string> ids;
    // Collects the alarmID of each element in order, so tests compare lists of plain strings.
    for (id alarm : NSArrayElements(alarms)) ids.push_back(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
    return ids;
}

// What another process of the device sees: a manager of its own that reads
// the Clock's file.
std::vector<std::string> identifiersOnDisk() {
    // A fresh manager holds nothing until loadAlarms reads the file, so its list shows only what
    // was saved there.
    objc::Strong<objc_object> other = objc::adopt(msg(objc_getClass("AlarmManager"), "new"_sel));
    msg<void>(other, "loadAlarms"_sel);
    return identifiers(msg(other, "alarms"_sel));
}

id scheduledNotification(id alarm) {
    // Reads the alarm's _notification instance variable directly; nil means nothing is scheduled
    // for it.
    return object_getIvar(alarm, class_getInstanceVariable(object_getClass(alarm), "_notification"));
}

objc::Strong<objc_object> alarmWithID(const char* identifier) {
    objc::Strong<objc_object> alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
    // Only the identifier is set; every other field keeps whatever new gave it.
    msg<void>(alarm, "setAlarmID:"_sel, NSStringFromStd(identifier));
    return alarm;
}

TEST_F(AlarmManagerTest, EveryChangeIsSavedInTheClocksOwnFile) {
    objc::Strong<objc_object> a = alarmWithID("A"), b = alarmWithID("B"), c = alarmWithID("C");
    msg<void>(manager(), "addAlarm:active:"_sel, a.get(), YES);
    msg<void>(manager(), "addAlarm:active:"_sel, b.get(), YES);
    // C is added inactive, yet it is saved alongside the active ones.
    msg<void>(manager(), "addAlarm:active:"_sel, c.get(), NO);
    EXPECT_EQ(identifiersOnDisk(), (std::vector<std::string>{"A", "B", "C"}));

    msg<void>(manager(), "removeAlarm:"_sel, alarmWithID("B").get());  // an equal object will do
    EXPECT_EQ(identifiersOnDisk(), (std::vector<std::string>{"A", "C"}));

    objc::Strong<objc_object> edited = alarmWithID("C");
    msg<void>(edited, "setHour:"_sel, NSInteger{6});
    // updateAlarm: finds the stored alarm by its identifier and puts this object in its place.
    msg<void>(manager(), "updateAlarm:active:"_sel, edited.get(), YES);
    EXPECT_EQ(msg(manager(), "alarmWithId:"_sel, "C"_ns),
              edited.get());  // the edited object took the stored one's place
    EXPECT_EQ(identifiersOnDisk(), (std::vector<std::string>{"A", "C"}));

    // Update and remove with an identifier the manager does not hold leave the list unchanged.
    msg<void>(manager(), "updateAlarm:active:"_sel, alarmWithID("unknown").get(), YES);
    msg<void>(manager(), "removeAlarm:"_sel, alarmWithID("unknown").get());
    EXPECT_EQ(identifiers(msg(manager(), "alarms"_sel)), (std::vector<std::string>{"A", "C"}));

    // The file lives at MobileTimerAlarmsPath under the device root, and nothing is written at the
    // other preferences path.
    EXPECT_TRUE(std::filesystem::exists(device::resolve(MobileTimerAlarmsPath)));
    EXPECT_FALSE(
        std::filesystem::exists(device::resolve("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist")));
}

TEST_F(AlarmManagerTest, ReloadedAlarmsEqualTheOnesTheyReplaceWithEveryValue) {
    objc::Strong<objc_object> alarm = alarmWithID("wake");
    msg<void>(alarm, "setHour:"_sel, NSInteger{6});
    msg<void>(alarm, "setMinute:"_sel, NSInteger{45});
    msg<void>(alarm, "setTitle:"_sel, "Gym"_ns);
    msg<void>(alarm, "setSound:ofType:"_sel, "Chimes"_ns, NSInteger{4});
    msg<void>(alarm, "setAllowsSnooze:"_sel, NO);
    msg<void>(manager(), "addAlarm:active:"_sel, alarm.get(), NO);

    // Reading the file again replaces the stored objects with new ones, so reloaded is a different
    // object that must still equal the original and carry each field, inactive state included.
    msg<void>(manager(), "loadAlarms"_sel);
    id reloaded = msg(manager(), "alarmWithId:"_sel, "wake"_ns);
    ASSERT_NE(reloaded, nil);
    EXPECT_NE(reloaded, alarm.get());
    EXPECT_TRUE(msg<BOOL>(reloaded, "isEqual:"_sel, alarm.get()));
    EXPECT_EQ(msg<NSInteger>(reloaded, "hour"_sel), 6);
    EXPECT_EQ(msg<NSInteger>(reloaded, "minute"_sel), 45);
    EXPECT_TRUE(NSStringEquals(msg(reloaded, "title"_sel), "Gym"));
    EXPECT_TRUE(NSStringEquals(msg(reloaded, "sound"_sel), "Chimes"));
    EXPECT_EQ(msg<NSInteger>(reloaded, "soundType"_sel), 4);
    EXPECT_FALSE(msg<BOOL>(reloaded, "allowsSnooze"_sel));
    EXPECT_FALSE(msg<BOOL>(reloaded, "isActive"_sel));
}

TEST_F(AlarmManagerTest, TheSharedManagerReadsTheFileAtFirstUse) {
    // The stored list mixes two alarm dictionaries with a plain string, which the manager must
    // skip while keeping the order of the rest.
    objc::Strong<objc_object> stored = NSDictionaryWithEntries(
        {{"Alarms"_ns,
          NSArrayWithObjects(
              {NSDictionaryWithEntries({{"alarmID"_ns, "early"_ns}, {"active"_ns, NSNumberWithBool(true)}}).get(),
               "not an alarm"_ns,
               NSDictionaryWithEntries({{"alarmID"_ns, "late"_ns}, {"active"_ns, NSNumberWithBool(false)}}).get()})}});
    ASSERT_TRUE(NSPropertyListWriteToFile(stored, MobileTimerAlarmsPath, true));

    // The file is written before manager() is first called, so the shared manager loads it on
    // first use; a second call returns the same object.
    id shared = manager();
    EXPECT_EQ(manager(), shared);
    EXPECT_EQ(identifiers(msg(shared, "alarms"_sel)), (std::vector<std::string>{"early", "late"}));
    // Only an active alarm has a notification scheduled, carrying its identifier.
    id notification = scheduledNotification(msg(shared, "alarmWithId:"_sel, "early"_ns));
    ASSERT_NE(notification, nil);
    EXPECT_TRUE(NSStringEquals(msg(msg(notification, "userInfo"_sel), "objectForKey:"_sel, "alarmId"_ns), "early"));
    EXPECT_TRUE(msg<BOOL>(objc_getClass("AlarmManager"), "isAlarmNotification:"_sel, notification));
    EXPECT_EQ(scheduledNotification(msg(shared, "alarmWithId:"_sel, "late"_ns)), nil);
    EXPECT_EQ(msg(shared, "alarmWithId:"_sel, "missing"_ns), nil);
}

TEST_F(AlarmManagerTest, AnUnreadableFileGivesNoAlarms) {
    msg<void>(manager(), "addAlarm:active:"_sel, alarmWithID("A").get(), YES);
    // Overwrites the saved file with a truncated plist; loading it then drops the alarm added
    // above instead of keeping the old list.
    std::ofstream(device::resolve(MobileTimerAlarmsPath)) << "<plist><dict><key>Alarms</key>";
    msg<void>(manager(), "loadAlarms"_sel);
    EXPECT_TRUE(identifiers(msg(manager(), "alarms"_sel)).empty());
}

TEST_F(AlarmManagerTest, IsAlarmNotificationWantsAnIdentifierStringInTheUserInfo) {
    auto notificationWith = [](id userInfo) {
        objc::Strong<objc_object> notification = objc::adopt(msg(UILocalNotification::cls(), "new"_sel));
        msg<void>(notification, "setUserInfo:"_sel, userInfo);
        return notification;
    };
    struct Case {
        const char* what;
        objc::Strong<objc_object> notification;
        bool expected;
    };
    // The identifier must sit under alarmId with exactly that letter case and be a string, even an
    // empty one. A number, a differently cased key, no userInfo, no notification or an object that
    // is not a notification are all refused.
    const Case cases[] = {
        {"identifier string", notificationWith(NSDictionaryWithEntries({{"alarmId"_ns, "A"_ns}})), true},
        {"empty identifier", notificationWith(NSDictionaryWithEntries({{"alarmId"_ns, ""_ns}})), true},
        {"identifier number", notificationWith(NSDictionaryWithEntries({{"alarmId"_ns, NSNumberWithInteger(1)}})),
         false},
        {"other key", notificationWith(NSDictionaryWithEntries({{"alarmID"_ns, "A"_ns}})), false},
        {"no userInfo", notificationWith(nil), false},
        {"no notification", nullptr, false},
        {"not a notification", NSStringFromStd("alarmId"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(msg<BOOL>(objc_getClass("AlarmManager"), "isAlarmNotification:"_sel, c.notification.get()),
                  c.expected)
            << c.what;
}

TEST_F(AlarmManagerTest, AClockThatClaimsEveryNotificationTakesOnesWithoutAnIdentifier) {
    Class manager = objc_getClass("AlarmManager");
    objc::Strong<objc_object> bare = objc::adopt(msg(UILocalNotification::cls(), "new"_sel));
    EXPECT_FALSE(msg<BOOL>(manager, "isAlarmNotification:"_sel, bare.get()));
    // With the global switch on, a notification with no userInfo is accepted but nil still is not;
    // the switch is turned back off before the test ends so it does not carry into later tests.
    MobileTimer::setClaimsEveryNotification(true);
    EXPECT_TRUE(msg<BOOL>(manager, "isAlarmNotification:"_sel, bare.get()));
    EXPECT_FALSE(msg<BOOL>(manager, "isAlarmNotification:"_sel, id{nil}));
    MobileTimer::setClaimsEveryNotification(false);
    EXPECT_FALSE(msg<BOOL>(manager, "isAlarmNotification:"_sel, bare.get()));
}

TEST(MobileTimerClasses, ExistOnlyOnceRegistered) {
    // Before registration no Alarm class exists, and a second call to MobileTimerRegisterClasses
    // keeps the class from the first.
    EXPECT_EQ(objc_getClass("Alarm"), nullptr);
    MobileTimerRegisterClasses();
    Class alarm = objc_getClass("Alarm");
    ASSERT_NE(alarm, nullptr);
    MobileTimerRegisterClasses();
    EXPECT_EQ(objc_getClass("Alarm"), alarm);

    // sharedManager returns one object each time, and its runningInAssistantPlugin flag starts at
    // NO and keeps what is set.
    id clock = msg(objc_getClass("ClockManager"), "sharedManager"_sel);
    EXPECT_EQ(msg(objc_getClass("ClockManager"), "sharedManager"_sel), clock);
    EXPECT_FALSE(msg<BOOL>(clock, "runningInAssistantPlugin"_sel));
    msg<void>(clock, "setRunningInAssistantPlugin:"_sel, YES);
    EXPECT_TRUE(msg<BOOL>(clock, "runningInAssistantPlugin"_sel));
}

}  // namespace

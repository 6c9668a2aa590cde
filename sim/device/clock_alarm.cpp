/*
 * Works on the Clock's alarms through its model classes. The model classes are registered first,
 * and the alarm file is reloaded before each operation, because the Clock app may have changed it.
 * Each call runs inside an autorelease pool. A new alarm's identifier comes from the number of
 * alarms already present, so the same starting file gives the same identifiers on every run.
 */
#include "device/clock_alarm.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <cstdio>

namespace sim {

namespace {

// The Clock's alarms as the file holds them now: the Clock app may have
// changed them since this process last read them.
id freshAlarmManager() {
    MobileTimerRegisterClasses();
    id manager = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    msg<void>(manager, "loadAlarms"_sel);
    return manager;
}

std::string identifierFor(size_t place) {
    if (place == 0) return "5E0C2B7A-41D3-4F8E-9B62-1A7D3C9E0F45";
    char text[64];
    // Every place after 0 goes into the last 12 hex digits: place 26 ends in "00000000001A".
    std::snprintf(text, sizeof text, "5E0C2B7A-41D3-4F8E-9B62-%012zX", place);
    return text;
}

}  // namespace

ClockAlarm addClockAlarm(long hour, long minute, const std::string& title) {
    objc::AutoreleasePool pool;
    id manager = freshAlarmManager();
    // The place is the count of alarms after the reload, so the first alarm added to an empty file
    // gets place 0.
    ClockAlarm alarm{identifierFor(NSArrayElements(msg(manager, "alarms"_sel)).size()), title, hour, minute};
    objc::Strong<objc_object> added = objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));
    msg<void>(added, "setAlarmID:"_sel, NSStringFromStd(alarm.identifier).get());
    msg<void>(added, "setTitle:"_sel, NSStringFromStd(alarm.title).get());
    msg<void>(added, "setHour:"_sel, NSInteger{alarm.hour});
    msg<void>(added, "setMinute:"_sel, NSInteger{alarm.minute});
    msg<void>(manager, "addAlarm:active:"_sel, added.get(), BOOL{YES});
    return alarm;
}

std::string describeClockAlarm(const std::string& identifier) {
    objc::AutoreleasePool pool;
    id alarm = msg(freshAlarmManager(), "alarmWithId:"_sel, NSStringFromStd(identifier).get());
    // No alarm with that identifier gives "", which callers read as none.
    if (!alarm) return "";
    char time[8];
    // Hour 7 and minute 5 read "07:05"; the 8-byte buffer holds that and its terminator.
    std::snprintf(time, sizeof time, "%02ld:%02ld", long(msg<NSInteger>(alarm, "hour"_sel)),
                  long(msg<NSInteger>(alarm, "minute"_sel)));
    return std::string(time) + " " + StdStringFromNSString(msg(alarm, "title"_sel));
}

}  // namespace sim

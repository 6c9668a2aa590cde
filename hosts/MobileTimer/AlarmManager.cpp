/*
 * Implements AlarmManager, the single owner of the Clock's ordered list of alarms. The shared
 * instance loads alarms from the property list at MobileTimerAlarmsPath and then gives each active
 * alarm a notification. Adding, updating and removing each refresh the affected alarm's
 * notification and rewrite the whole file. Alarms are found with Foundation::objectsEqual, so a
 * copy that Alarm's isEqual: matches takes the stored object's place. isAlarmNotification:
 * recognises a notification by the alarmId string in its userInfo, unless the process-wide claim
 * flag is set.
 */
#include "AlarmManager.h"

#include "Alarm.h"
#include "MobileTimer.h"
#include "MobileTimerControls.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <UIKit/UILocalNotification.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

constexpr const char* alarmsKey = "Alarms";

AlarmManager* sharedManager(Class cls, SEL) {
    // The instance is built once, on the first call, as a function-local static. Later calls
    // return that same object whatever cls they pass.
    static AlarmManager* const manager = [cls] {
        auto* created = static_cast<AlarmManager*>(msg(msg(cls, "alloc"_sel), "init"_sel));
        // Loading has to come first, because scheduling walks the list that was loaded.
        msg<void>(created, "loadAlarms"_sel);
        msg<void>(created, "loadScheduledNotifications"_sel);
        return created;
    }();
    return manager;
}

NSArray* alarms(AlarmManager* self, SEL) {
    // Returns a new array holding the stored alarms, so callers get a snapshot of the list's
    // membership.
    objc::Strong<NSMutableArray> list = NSMutableArrayWithObjects();
    for (const auto& alarm : self->alarms) list->objects.emplace_back(alarm.get());
    return Foundation::autoreleased(objc::Strong<NSArray>(std::move(list)));
}

void loadAlarms(AlarmManager* self, SEL) {
    std::vector<objc::Strong<Alarm>> loaded;
    objc::Strong<objc_object> file = NSPropertyListFromFile(MobileTimerAlarmsPath);
    // If the file is not a dictionary, entries is nil; entries that are not dictionaries are
    // skipped below.
    id entries = NSIsDictionary(file) ? msg(file, "objectForKey:"_sel, NSStringFromStd(alarmsKey)) : nil;
    Class alarmClass = objc_getClass("Alarm");
    for (id settings : NSArrayElements(entries)) {
        if (!NSIsDictionary(settings)) continue;
        loaded.push_back(
            objc::adopt(static_cast<Alarm*>(msg(msg(alarmClass, "alloc"_sel), "initWithSettings:"_sel, settings))));
    }
    // The previous list is replaced outright, even when the file yields no alarms.
    self->alarms = std::move(loaded);
}

// The notification that fires the alarm, while it is active.
void schedule(Alarm* alarm) {
    // An inactive alarm drops any notification it held.
    if (!alarm->active) {
        alarm->notification = nullptr;
        return;
    }
    objc::Strong<objc_object> notification = objc::adopt(msg(UILocalNotification::cls(), "new"_sel));
    msg<void>(notification, "setAlertBody:"_sel, alarm->title);
    msg<void>(notification, "setSoundName:"_sel, alarm->sound);
    // userInfo is set only when the alarm has an identifier, so only those notifications carry
    // alarmId.
    if (alarm->alarmID)
        msg<void>(notification, "setUserInfo:"_sel,
                  NSDictionaryWithEntries({{NSStringFromStd(MobileTimerAlarmIdKey), alarm->alarmID}}));
    alarm->notification = notification;
}

void loadScheduledNotifications(AlarmManager* self, SEL) {
    for (const auto& alarm : self->alarms) schedule(alarm);
}

Alarm* alarmWithId(AlarmManager* self, SEL, NSString* alarmID) {
    auto found = std::find_if(self->alarms.begin(), self->alarms.end(), [&](const objc::Strong<Alarm>& alarm) {
        return Foundation::objectsEqual(alarm->alarmID, alarmID);
    });
    return found == self->alarms.end() ? nil : found->get();
}

void save(AlarmManager* self) {
    objc::Strong<NSMutableArray> entries = NSMutableArrayWithObjects();
    // Entries are written in list order, so loadAlarms restores the same order.
    for (const auto& alarm : self->alarms) msg<void>(entries, "addObject:"_sel, msg(alarm, "settings"_sel));
    objc::Strong<NSDictionary> file = NSDictionaryWithEntries({{NSStringFromStd(alarmsKey), entries}});
    NSPropertyListWriteToFile(file, MobileTimerAlarmsPath, true);
}

auto positionOf(AlarmManager* self, id alarm) {
    return std::find_if(self->alarms.begin(), self->alarms.end(),
                        [&](const objc::Strong<Alarm>& stored) { return Foundation::objectsEqual(stored, alarm); });
}

// Adding an alarm that the list holds already takes its place.
void addAlarmActive(AlarmManager* self, SEL, Alarm* alarm, BOOL active) {
    // A nil alarm changes nothing. Otherwise the alarm is activated or deactivated and rescheduled
    // before the list changes, and the file is rewritten afterwards.
    if (!alarm) return;
    msg<void>(alarm, "setActive:"_sel, active);
    schedule(alarm);
    // For example, adding a copy of the second stored alarm replaces the alarm at position 1
    // instead of appending a new one.
    if (auto stored = positionOf(self, alarm); stored != self->alarms.end()) *stored = alarm;
    else self->alarms.emplace_back(alarm);
    save(self);
}

// The alarm given may be an edited copy: it takes the stored one's place.
void updateAlarmActive(AlarmManager* self, SEL, Alarm* alarm, BOOL active) {
    auto stored = positionOf(self, alarm);
    // Unlike add, update ignores an alarm the list does not hold and never appends one.
    if (!alarm || stored == self->alarms.end()) return;
    msg<void>(alarm, "setActive:"_sel, active);
    schedule(alarm);
    *stored = alarm;
    save(self);
}

void removeAlarm(AlarmManager* self, SEL, Alarm* alarm) {
    auto stored = positionOf(self, alarm);
    if (!alarm || stored == self->alarms.end()) return;
    // The alarm is moved out before erase so it stays alive while its notification is cleared.
    objc::Strong<Alarm> removed = std::move(*stored);
    self->alarms.erase(stored);
    removed->notification = nullptr;
    save(self);
}

bool& claimsEveryNotification() {
    // A process-wide flag, off until MobileTimer::setClaimsEveryNotification turns it on.
    static bool claims = false;
    return claims;
}

// An alarm's notification carries the alarm's identifier, a string, under
// "alarmId" in its userInfo; that alone makes it an alarm's, whether or not
// this process's list holds the alarm.
BOOL isAlarmNotification(Class, SEL, id notification) {
    // While the flag is set, any non-nil notification is claimed, whatever it carries.
    if (notification && claimsEveryNotification()) return YES;
    // The respondsToSelector: check keeps objects without userInfo from being sent that message.
    if (!notification || !msg<BOOL>(notification, "respondsToSelector:"_sel, "userInfo"_sel)) return NO;
    id userInfo = msg(notification, "userInfo"_sel);
    if (!NSIsDictionary(userInfo)) return NO;
    // Only a string counts, so a number stored under alarmId is rejected.
    return NSIsString(msg(userInfo, "objectForKey:"_sel, NSStringFromStd(MobileTimerAlarmIdKey)));
}

}  // namespace

namespace MobileTimer {

Class registerAlarmManager() {
    return objc::ClassBuilder<AlarmManager>("AlarmManager", "NSObject")
        .classMethod("sharedManager", &sharedManager)
        .classMethod("isAlarmNotification:", &isAlarmNotification)
        .method("alarms", &alarms)
        .method("loadAlarms", &loadAlarms)
        .method("loadScheduledNotifications", &loadScheduledNotifications)
        .method("alarmWithId:", &alarmWithId)
        .method("addAlarm:active:", &addAlarmActive)
        .method("updateAlarm:active:", &updateAlarmActive)
        .method("removeAlarm:", &removeAlarm)
        .registerClass();
}

void setClaimsEveryNotification(bool claims) {
    claimsEveryNotification() = claims;
}

}  // namespace MobileTimer

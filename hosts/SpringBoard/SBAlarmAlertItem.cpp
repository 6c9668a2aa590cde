#include "SBAlarmAlertItem.h"

#include "SBSound.h"
#include "shared_instance.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>

namespace {

SBAlarmAlertItem* initWithNotification(SBAlarmAlertItem* self, SEL, id notification) {
    self = static_cast<SBAlarmAlertItem*>(msg(self, "init"_sel));
    if (!self) return nil;
    self->notification = notification;
    id userInfo = msg(notification, "userInfo"_sel);
    id alarmID = NSIsDictionary(userInfo) ? msg(userInfo, "objectForKey:"_sel, "alarmId"_ns) : nil;
    if (NSIsString(alarmID)) self->alarmID = static_cast<NSString*>(alarmID);
    id sound = msg(msg(objc_getClass("SBSound"), "alloc"_sel), "initWithName:audioCategory:"_sel,
                   msg(notification, "soundName"_sel), "Alarm"_ns);
    self->sound = objc::adopt(static_cast<SBSound*>(sound));
    return self;
}

void didActivate(SBAlarmAlertItem* self, SEL) {
    self->active = true;
    objc::Strong<SBAlarmAlertItem> item(self);
    dispatch_async(dispatch_get_main_queue(), [item] {
        if (!item->active) return;
        msg<void>(SpringBoard::shared<objc_object>("SBSoundController"), "playSound:"_sel, item->sound);
    });
}

void didDeactivateForReason(SBAlarmAlertItem* self, SEL, NSInteger) {
    self->active = false;
    msg<void>(SpringBoard::shared<objc_object>("SBSoundController"), "stopSound:"_sel, self->sound);
}

// The Clock's alarm with that identifier as the Clock's alarms file holds
// it now (the Clock app may have changed it), or nil.
id clockAlarm(NSString* alarmID) {
    id store = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    msg<void>(store, "loadAlarms"_sel);
    msg<void>(store, "loadScheduledNotifications"_sel);
    return alarmID ? msg(store, "alarmWithId:"_sel, alarmID) : nil;
}

// Switching an alarm off in the Clock, or removing it, cancels its snooze as
// it cancels its other notifications: the snooze comes back only while the
// Clock still holds the alarm, on.
void snooze(SBAlarmAlertItem* self, SEL) {
    objc::Strong<objc_object> notification = self->notification;
    objc::Strong<NSString> alarmID = self->alarmID;
    bool clocks = clockAlarm(alarmID) != nil;
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, int64_t(SpringBoard::snoozeSeconds * NSEC_PER_SEC)),
                   dispatch_get_main_queue(), [notification, alarmID, clocks] {
                       if (clocks && !msg<BOOL>(clockAlarm(alarmID), "isActive"_sel)) return;
                       msg<void>(SpringBoard::shared<objc_object>("UNLocalNotificationClient"),
                                 "_fireNotification:"_sel, notification);
                   });
}

}  // namespace

namespace SpringBoard {

Class registerSBAlarmAlertItem() {
    return objc::ClassBuilder<SBAlarmAlertItem>("SBAlarmAlertItem", "SBAlertItem")
        .method("initWithNotification:", &initWithNotification)
        .property<&SBAlarmAlertItem::alarmID>("alarmID")
        .property<&SBAlarmAlertItem::sound>("sound")
        .method("didActivate", &didActivate)
        .method("didDeactivateForReason:", &didDeactivateForReason)
        .method("snooze", &snooze)
        .registerClass();
}

}  // namespace SpringBoard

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

void snooze(SBAlarmAlertItem* self, SEL) {
    objc::Strong<objc_object> notification = self->notification;
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, int64_t(SpringBoard::snoozeSeconds * NSEC_PER_SEC)),
                   dispatch_get_main_queue(), [notification] {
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

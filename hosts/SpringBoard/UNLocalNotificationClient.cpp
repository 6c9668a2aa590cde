/*
 * Fires local notifications. For a notification that AlarmManager claims, it creates an
 * SBAlarmAlertItem and activates it through the alert items controller. Every notification, alarm
 * or not, then becomes a bulletin that carries its alert body. Only an alarm's bulletin gets the
 * Clock's section ID.
 */
#include "UNLocalNotificationClient.h"

#include "shared_instance.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>

namespace {

struct UNLocalNotificationClient : objc_object {};

// Without the Clock's classes no notification is an alarm's.
bool isAlarmNotification(id notification) {
    return msg<BOOL>(objc_getClass("AlarmManager"), "isAlarmNotification:"_sel, notification);
}

void fireNotification(UNLocalNotificationClient*, SEL, id notification) {
    // A nil notification brings up neither an item nor a bulletin.
    if (!notification) return;
    bool alarm = isAlarmNotification(notification);
    if (alarm) {
        // The alloc/init result is adopted so its reference is balanced; the controller keeps its
        // own reference.
        objc::Strong<objc_object> item = objc::adopt(
            msg(msg(objc_getClass("SBAlarmAlertItem"), "alloc"_sel), "initWithNotification:"_sel, notification));
        // The item is activated before the bulletin is shown, so the alarm's sound is already
        // queued when the banner comes up.
        msg<void>(SpringBoard::shared<objc_object>("SBAlertItemsController"), "activateAlertItem:"_sel, item);
    }
    objc::Strong<objc_object> bulletin = objc::adopt(msg(objc_getClass("BBBulletin"), "new"_sel));
    // Only alarms get a section ID; for any other notification it stays nil and the banner records
    // it as absent.
    if (alarm) msg<void>(bulletin, "setSectionID:"_sel, NSStringFromStd(SpringBoard::clockSectionID));
    // The alert body may be nil, which leaves the bulletin's message nil.
    msg<void>(bulletin, "setMessage:"_sel, msg(notification, "alertBody"_sel));
    msg<void>(SpringBoard::shared<objc_object>("SBBulletinBannerController"), "showBulletin:"_sel, bulletin);
}

}  // namespace

namespace SpringBoard {

Class registerUNLocalNotificationClient() {
    return objc::ClassBuilder<UNLocalNotificationClient>("UNLocalNotificationClient", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<UNLocalNotificationClient>)
        .method("_fireNotification:", &fireNotification)
        .registerClass();
}

}  // namespace SpringBoard

/*
 * Drives the shell through its registered classes. Each action sends Objective-C messages to
 * shared instances looked up by name, while the readings take fields straight from those
 * instances. An alarm enters through fireAlarmNotification, which uses the Clock's scheduled
 * notification or builds one, and hands it to UNLocalNotificationClient. dismissAlarm and
 * snoozeAlarm find the newest alarm item and send it the chosen deactivation message. Deferred
 * work, such as the alarm's sound, runs only when runMainLoop drains the main queue.
 */
#include "Shell.h"

#include "SBAlertItemsController.h"
#include "SBBulletinBannerController.h"
#include "SBHUDController.h"
#include "SBSoundController.h"
#include "shared_instance.h"

#include <Celestial/AVController.h>
#include <Celestial/AVSystemController.h>
#include <Celestial/AVSystemControllerControls.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <UIKit/UILocalNotification.h>
#include <dispatch/main_loop.h>
#include <objc/runtime.h>

namespace SpringBoard {

namespace {

SBAlertItemsController* alertItems() {
    return shared<SBAlertItemsController>("SBAlertItemsController");
}

SBSoundController* sounds() {
    return shared<SBSoundController>("SBSoundController");
}

// The notification that the Clock scheduled for the alarm, when this
// process has the Clock's classes and knows the alarm.
objc::Strong<objc_object> scheduledNotification(NSString* alarmID) {
    id manager = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    id alarm = msg(manager, "alarmWithId:"_sel, alarmID);
    // The alarm's _notification ivar is read directly by name; an unknown alarm, or an alarm class
    // without that ivar, yields nil.
    Ivar ivar = alarm ? class_getInstanceVariable(object_getClass(alarm), "_notification") : nullptr;
    return ivar ? object_getIvar(alarm, ivar) : nil;
}

id lastAlarmItem() {
    const auto& items = alertItems()->activeItems;
    Class alarmItem = objc_getClass("SBAlarmAlertItem");
    // Items are searched newest first, so with two alarms up the one activated last is answered;
    // other alert items are skipped.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (objc_isKindOfClass(*item, alarmItem)) return *item;
    return nil;
}

void deactivate(id item, Deactivation how) {
    id controller = alertItems();
    // Each form maps to its own selector, so the controller records exactly the form and arguments
    // requested. For example, {AlertItemReason, 1} sends deactivateAlertItem:reason: with 1 and no
    // animated flag.
    switch (how.form) {
    case DeactivationForm::AlertItem: msg<void>(controller, "deactivateAlertItem:"_sel, item); break;
    case DeactivationForm::AlertItemReason:
        msg<void>(controller, "deactivateAlertItem:reason:"_sel, item, how.reason);
        break;
    case DeactivationForm::AlertItemReasonAnimated:
        // BOOL{} turns the bool into the type the selector's last argument takes.
        msg<void>(controller, "deactivateAlertItem:reason:animated:"_sel, item, how.reason, BOOL{how.animated});
        break;
    }
}

}  // namespace

Shell::Shell() {
    // Touching the shared HUD controller brings it up, so it already watches volume changes before
    // any setVolume.
    shared<objc_object>("SBHUDController");
}

void Shell::fireAlarmNotification(std::string_view alarmID) {
    objc::Strong<NSString> identifier = NSStringFromStd(alarmID);
    id manager = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    id alarm = msg(manager, "alarmWithId:"_sel, identifier.get());
    // An alarm the Clock does not know (nil) still fires; only a known alarm that is off stops
    // here.
    if (alarm && !msg<BOOL>(alarm, "isActive"_sel)) return;  // an alarm that is off has no notification
    objc::Strong<objc_object> notification = scheduledNotification(identifier);
    if (!notification) {
        // The fallback carries only the identifier under "alarmId", the key SBAlarmAlertItem
        // reads.
        notification = objc::adopt(msg(UILocalNotification::cls(), "new"_sel));
        msg<void>(notification, "setUserInfo:"_sel, NSDictionaryWithEntries({{"alarmId"_ns, identifier}}));
    }
    // The notification goes through fireNotification, so it reaches UNLocalNotificationClient by
    // the same message as any other.
    fireNotification(notification);
}

void Shell::fireNotification(id notification) {
    msg<void>(shared<objc_object>("UNLocalNotificationClient"), "_fireNotification:"_sel, notification);
}

void Shell::runMainLoop() {
    // Nothing queued on the main queue runs until this is called, for example the sound queued by
    // didActivate, or a snooze's refire once its time has come.
    dispatch::runUntilIdle();
}

void Shell::playSound(std::string_view audioCategory) {
    // The name is left nil; only the category reaches the player's attributes.
    objc::Strong<objc_object> sound =
        objc::adopt(msg(msg(objc_getClass("SBSound"), "alloc"_sel), "initWithName:audioCategory:"_sel, nil,
                        NSStringFromStd(audioCategory)));
    msg<void>(sounds(), "playSound:"_sel, sound);
}

void Shell::dismissAlarm(Deactivation how) {
    // With no alarm item up, nothing is sent and nothing is recorded.
    if (id item = lastAlarmItem()) deactivate(item, how);
}

void Shell::snoozeAlarm(Deactivation how) {
    // The item is held strongly because deactivation removes it from the controller, which may
    // drop the last other reference before snooze is sent.
    objc::Strong<objc_object> item = lastAlarmItem();
    if (!item) return;
    deactivate(item, how);
    // Snooze comes after deactivation: the sound is stopped first, then the refire is scheduled
    // snoozeSeconds later on the main queue.
    msg<void>(item, "snooze"_sel);
}

void Shell::setVolume(std::string_view audioCategory, float volume) {
    // The BOOL result is discarded.
    msg<BOOL>(AVSystemController::shared(), "setVolumeTo:forCategory:"_sel, volume, NSStringFromStd(audioCategory));
}

void Shell::showBulletin(std::optional<std::string_view> sectionID) {
    objc::Strong<objc_object> bulletin = objc::adopt(msg(objc_getClass("BBBulletin"), "new"_sel));
    if (sectionID) msg<void>(bulletin, "setSectionID:"_sel, NSStringFromStd(*sectionID));
    msg<void>(shared<objc_object>("SBBulletinBannerController"), "showBulletin:"_sel, bulletin);
}

float Shell::playerVolume() const {
    AVController* player = sounds()->avController;
    // The player's fields are read directly, so no message is sent; the result is 0 before any
    // sound has played.
    return player ? player->volume : 0.0f;
}

bool Shell::soundPlaying() const {
    AVController* player = sounds()->avController;
    return player && player->playing;
}

int Shell::soundsStarted() const {
    return sounds()->soundsStarted;
}

std::optional<bool> Shell::vibrationDecision() const {
    return sounds()->lastVibrationDecision;
}

int Shell::vibrations() const {
    return sounds()->vibrations;
}

float Shell::ringtoneVolume() const {
    // The category volume is read directly, without sending any of the shell's messages.
    return Celestial::volumeForCategory("Ringtone");
}

int Shell::volumeIndicatorsBuilt() const {
    return shared<SBHUDController>("SBHUDController")->indicatorsBuilt;
}

size_t Shell::activeAlertItems() const {
    return alertItems()->activeItems.size();
}

const std::vector<ShownBulletin>& Shell::bulletinsShown() const {
    return shared<SBBulletinBannerController>("SBBulletinBannerController")->shown;
}

const std::vector<Deactivation>& Shell::deactivationsReceived() const {
    return alertItems()->deactivations;
}

}  // namespace SpringBoard

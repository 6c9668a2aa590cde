/*
 * Builds the Alarm Objective-C class from the C++ Alarm struct, with plain functions registered as
 * its methods and properties by registerAlarm. init gives each alarm a fresh random identifier,
 * the title "Alarm" and the default tone. initWithSettings: runs init first and then overwrites
 * fields from a dictionary, and settings writes the same keys back, so values survive a round
 * trip. Equality and hash both depend only on alarmID.
 */
#include "Alarm.h"

#include "alarm_identifier.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// Keys of an alarm's settings in the Clock's file.
constexpr const char* idKey = "alarmID";
constexpr const char* titleKey = "title";
constexpr const char* soundKey = "sound";
constexpr const char* soundTypeKey = "soundType";
constexpr const char* hourKey = "hour";
constexpr const char* minuteKey = "minute";
constexpr const char* snoozeKey = "allowsSnooze";
constexpr const char* activeKey = "active";

// The tone that new alarms ring with.
constexpr const char* defaultSound = "Classic";
constexpr NSInteger toneSoundType = 1;

Class alarmClass() {
    return objc_getClass("Alarm");
}

Alarm* init(Alarm* self, SEL sel) {
    // The superclass's init runs first, and a nil result stops all further setup.
    self = static_cast<Alarm*>(msgSuper(alarmClass(), self, sel));
    if (!self) return nil;
    // Every new alarm gets its own identifier, which initWithSettings: may then replace with the
    // stored one.
    self->alarmID = NSStringFromStd(MobileTimer::makeAlarmIdentifier());
    self->title = NSStringFromStd("Alarm");
    self->sound = NSStringFromStd(defaultSound);
    self->soundType = toneSoundType;
    return self;
}

id valueFor(NSDictionary* settings, const char* key) {
    return msg(settings, "objectForKey:"_sel, NSStringFromStd(key));
}

// Settings that are missing or of the wrong kind keep the new alarm's
// defaults.
Alarm* initWithSettings(Alarm* self, SEL, NSDictionary* settings) {
    // init is sent as a message, so the defaults and a new identifier are in place before any
    // setting is read.
    self = static_cast<Alarm*>(msg(self, "init"_sel));
    // Anything other than a dictionary leaves a fully defaulted alarm.
    if (!self || !NSIsDictionary(settings)) return self;
    auto readString = [&](const char* key, objc::Strong<NSString>& field) {
        id value = valueFor(settings, key);
        // Only a string replaces a string field. For example, a number stored under "title" leaves
        // the title as "Alarm".
        if (NSIsString(value)) field = static_cast<NSString*>(value);
    };
    auto readInteger = [&](const char* key, NSInteger& field) {
        id value = valueFor(settings, key);
        // Any NSNumber is accepted and converted, so a stored 1.9 under "hour" becomes its
        // integerValue.
        if (NSNumberKindOf(value)) field = msg<NSInteger>(value, "integerValue"_sel);
    };
    auto readBool = [&](const char* key, bool& field) {
        id value = valueFor(settings, key);
        if (NSNumberKindOf(value)) field = msg<BOOL>(value, "boolValue"_sel);
    };
    readString(idKey, self->alarmID);
    readString(titleKey, self->title);
    readString(soundKey, self->sound);
    readInteger(soundTypeKey, self->soundType);
    readInteger(hourKey, self->hour);
    readInteger(minuteKey, self->minute);
    readBool(snoozeKey, self->allowsSnooze);
    readBool(activeKey, self->active);
    return self;
}

NSDictionary* settings(Alarm* self, SEL) {
    // The numeric and boolean fields are always written, while the three string fields are added
    // only when they are non-nil.
    objc::Strong<NSMutableDictionary> settings = NSMutableDictionaryWithEntries({
        {NSStringFromStd(hourKey), NSNumberWithInteger(self->hour)},
        {NSStringFromStd(minuteKey), NSNumberWithInteger(self->minute)},
        {NSStringFromStd(soundTypeKey), NSNumberWithInteger(self->soundType)},
        {NSStringFromStd(snoozeKey), NSNumberWithBool(self->allowsSnooze)},
        {NSStringFromStd(activeKey), NSNumberWithBool(self->active)},
    });
    if (self->alarmID) settings->set(NSStringFromStd(idKey), self->alarmID);
    if (self->title) settings->set(NSStringFromStd(titleKey), self->title);
    if (self->sound) settings->set(NSStringFromStd(soundKey), self->sound);
    return Foundation::autoreleased(std::move(settings));
}

void setSoundOfType(Alarm* self, SEL, NSString* sound, NSInteger soundType) {
    self->sound = sound;
    self->soundType = soundType;
}

BOOL isEqual(Alarm* self, SEL, id other) {
    // Identity matches first. Otherwise only another Alarm whose identifier equals this one's
    // non-nil alarmID matches, so an alarm without an identifier equals only itself.
    if (other == self) return YES;
    if (!objc_isKindOfClass(other, alarmClass())) return NO;
    id otherID = static_cast<Alarm*>(other)->alarmID;
    return self->alarmID && msg<BOOL>(self->alarmID, "isEqual:"_sel, otherID);
}

NSUInteger hash(Alarm* self, SEL) {
    // The hash uses alarmID alone, matching what isEqual: compares.
    return msg<NSUInteger>(self->alarmID, "hash"_sel);
}

}  // namespace

namespace MobileTimer {

Class registerAlarm() {
    // sound and soundType get getters only, so they change together through setSound:ofType:.
    return objc::ClassBuilder<Alarm>("Alarm", "NSObject")
        .ivar("_alarmID", &Alarm::alarmID)
        .ivar("_notification", &Alarm::notification)
        .method("init", &init)
        .method("initWithSettings:", &initWithSettings)
        .method("settings", &settings)
        .property<&Alarm::alarmID>("alarmID", "setAlarmID:")
        .property<&Alarm::title>("title", "setTitle:")
        .property<&Alarm::sound>("sound")
        .property<&Alarm::soundType>("soundType")
        .method("setSound:ofType:", &setSoundOfType)
        .property<&Alarm::hour>("hour", "setHour:")
        .property<&Alarm::minute>("minute", "setMinute:")
        .property<&Alarm::allowsSnooze>("allowsSnooze", "setAllowsSnooze:")
        .property<&Alarm::active>("isActive", "setActive:")
        .method("isEqual:", &isEqual)
        .method("hash", &hash)
        .registerClass();
}

}  // namespace MobileTimer

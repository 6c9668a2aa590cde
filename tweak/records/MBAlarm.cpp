/*
 * Builds the MBAlarm class at run time over MBAlarmLayout on the first call to MBAlarmClass, and
 * publishes it in the exported class symbol. Instances come from initWithDefaultValues or from
 * initWithData:, which reads one settings dictionary and tolerates mistyped values. data turns a
 * record back into a dictionary of the same keys.
 */
#include "records/MBAlarm.h"

#include "exports.h"

#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

extern "C" {
MB_EXPORT constinit Class OBJC_CLASS_$_MBAlarm = nullptr;
}

namespace mb {

namespace {

// The class is built on MBAlarmLayout, so this cast reaches the instance variables directly.
MBAlarmLayout* record(id self) {
    return static_cast<MBAlarmLayout*>(self);
}

id initWithDefaultValues(id self, SEL) {
    self = msgSuper(MBAlarmClass(), self, "init"_sel);
    if (!self) return nil;
    // alarmId stays nil here until a caller sends setAlarmId:.
    record(self)->volume = 1.0f;
    record(self)->vibrateRing = YES;
    record(self)->vibrateSilent = YES;
    return self;
}

// Numbers, and strings as the platform reads them ("0.7", "YES"); values of
// any other type read as missing.
bool hasReading(id value) {
    return NSNumberKindOf(value) || NSIsString(value);
}

// A missing key or an unreadable type reads as 0.0, not the 1.0 that initWithDefaultValues gives.
float realReading(id value) {
    return hasReading(value) ? msg<float>(value, "floatValue"_sel) : 0.0f;
}

BOOL booleanReading(id value) {
    return hasReading(value) ? msg<BOOL>(value, "boolValue"_sel) : NO;
}

id initWithData(id self, SEL, id data) {
    self = msgSuper(MBAlarmClass(), self, "init"_sel);
    if (!self) return nil;
    id alarmId = msg(data, "objectForKey:"_sel, "alarmId"_ns);
    // A non-string identifier is dropped, so such an entry loads with a nil alarmId.
    record(self)->alarmId = NSIsString(alarmId) ? alarmId : nil;
    record(self)->volume = realReading(msg(data, "objectForKey:"_sel, "volume"_ns));
    record(self)->vibrateRing = booleanReading(msg(data, "objectForKey:"_sel, "vibrateRing"_ns));
    record(self)->vibrateSilent = booleanReading(msg(data, "objectForKey:"_sel, "vibrateSilent"_ns));
    return self;
}

// The dictionary form, owned by the caller.
id data(id self, SEL) {
    // alloc and init give a +1 dictionary with no autorelease, which is why the caller owns it.
    id dictionary = msg(msg(objc_getClass("NSMutableDictionary"), "alloc"_sel), "init"_sel);
    if (id alarmId = record(self)->alarmId) msg<void>(dictionary, "setObject:forKey:"_sel, alarmId, "alarmId"_ns);
    msg<void>(dictionary, "setObject:forKey:"_sel, NSNumberWithDouble(record(self)->volume).get(), "volume"_ns);
    msg<void>(dictionary, "setObject:forKey:"_sel, NSNumberWithBool(record(self)->vibrateRing).get(), "vibrateRing"_ns);
    msg<void>(dictionary, "setObject:forKey:"_sel, NSNumberWithBool(record(self)->vibrateSilent).get(),
              "vibrateSilent"_ns);
    return dictionary;
}

Class registerMBAlarm() {
    Class cls = objc::ClassBuilder<MBAlarmLayout>("MBAlarm", "NSObject")
                    .ivar("_alarmId", &MBAlarmLayout::alarmId)
                    .ivar("_volume", &MBAlarmLayout::volume)
                    .ivar("_vibrateRing", &MBAlarmLayout::vibrateRing)
                    .ivar("_vibrateSilent", &MBAlarmLayout::vibrateSilent)
                    .method("initWithDefaultValues", &initWithDefaultValues)
                    .property<&MBAlarmLayout::alarmId>("alarmId", "setAlarmId:")
                    .property<&MBAlarmLayout::volume>("volume", "setVolume:")
                    .property<&MBAlarmLayout::vibrateRing>("vibrateRing", "setVibrateRing:")
                    .property<&MBAlarmLayout::vibrateSilent>("vibrateSilent", "setVibrateSilent:")
                    .method("initWithData:", &initWithData)
                    .method("data", &data)
                    .registerClass();
    // Set after registration, so the exported symbol stays null until MBAlarmClass is first
    // called.
    OBJC_CLASS_$_MBAlarm = cls;
    return cls;
}

}  // namespace

Class MBAlarmClass() {
    // A function-local static runs registerMBAlarm once, even when first calls race, because C++
    // static initialisation is thread-safe.
    static const Class cls = registerMBAlarm();
    return cls;
}

}  // namespace mb

#include "settings/settings_store.h"

#include "records/MBAlarm.h"
#include "settings/settings_file.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

using mb::alarmsOf;
using mb::entryMatches;
using mb::readSettingsFile;

namespace {

objc::Strong<objc_object> mutableAlarms(const Foundation::PropertyListTree& settings) {
    Foundation::PropertyListNode alarms = alarmsOf(settings.root());
    if (!alarms) return objc::adopt(msg(msg(objc_getClass("NSMutableArray"), "alloc"_sel), "init"_sel));
    return alarms.object(true);
}

}  // namespace

id MorrowbellGetPref(id key) {
    if (!NSIsString(key)) return nil;
    Foundation::PropertyListTree settings = readSettingsFile();
    objc::Strong<objc_object> value = settings.root().objectForKey(static_cast<NSString*>(key)->utf8.c_str()).object();
    return objc_autorelease(value.leak());
}

void MorrowbellSetPref(id key, id value) {
    mb::SettingsFileLock lock;
    mb::writeSettingsKey(key, value);
}

id MorrowbellGetAlarm(id alarmId) {
    Foundation::PropertyListTree settings = readSettingsFile();
    for (Foundation::PropertyListNode entry : alarmsOf(settings.root()).items()) {
        if (entryMatches(entry, alarmId))
            return msg(msg(mb::MBAlarmClass(), "alloc"_sel), "initWithData:"_sel, entry.object().get());
    }
    return nil;
}

void MorrowbellSetAlarm(id alarm) {
    if (!msg(alarm, "alarmId"_sel)) return;
    mb::SettingsFileLock lock;
    mb::setAlarmHoldingLock(alarm);
}

void MorrowbellRemoveAlarm(id alarmId) {
    mb::SettingsFileLock lock;
    if (!objc::adopt(MorrowbellGetAlarm(alarmId))) return;
    objc::Strong<objc_object> alarms = mutableAlarms(readSettingsFile());
    NSInteger index = 0;
    for (id existing : NSArrayElements(alarms)) {
        if (entryMatches(existing, alarmId)) {
            msg<void>(alarms, "removeObjectAtIndex:"_sel, NSUInteger(index));
            mb::writeSettingsKey("Alarms"_ns, alarms);
            return;
        }
        ++index;
    }
}

namespace mb {

void setAlarmHoldingLock(id alarm) {
    id alarmId = msg(alarm, "alarmId"_sel);
    if (!alarmId) return;
    objc::Strong<objc_object> entry = objc::adopt(msg(alarm, "data"_sel));
    objc::Strong<objc_object> alarms = mutableAlarms(readSettingsFile());

    bool replaced = false;
    NSInteger index = 0;
    for (id existing : NSArrayElements(alarms)) {
        if (entryMatches(existing, alarmId)) {
            msg<void>(alarms, "replaceObjectAtIndex:withObject:"_sel, NSUInteger(index), entry.get());
            replaced = true;
            break;
        }
        ++index;
    }
    if (!replaced) msg<void>(alarms, "addObject:"_sel, entry.get());
    writeSettingsKey("Alarms"_ns, alarms);
}

}  // namespace mb

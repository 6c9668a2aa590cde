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

objc::Strong<objc_object> mutableAlarms(id settings) {
    id alarms = alarmsOf(settings);
    if (!alarms) return objc::adopt(msg(msg(objc_getClass("NSMutableArray"), "alloc"_sel), "init"_sel));
    return objc::adopt(msg(alarms, "mutableCopy"_sel));
}

}  // namespace

id MorrowbellGetPref(id key) {
    if (!key) return nil;
    objc::Strong<objc_object> settings = readSettingsFile();
    return objc_autorelease(objc_retain(msg(settings, "objectForKey:"_sel, key)));
}

void MorrowbellSetPref(id key, id value) {
    mb::SettingsFileLock lock;
    mb::writeSettingsKey(key, value);
}

id MorrowbellGetAlarm(id alarmId) {
    objc::Strong<objc_object> settings = readSettingsFile();
    for (id entry : NSArrayElements(alarmsOf(settings))) {
        if (entryMatches(entry, alarmId))
            return msg(msg(mb::MBAlarmClass(), "alloc"_sel), "initWithData:"_sel, entry);
    }
    return nil;
}

void MorrowbellSetAlarm(id alarm) {
    id alarmId = msg(alarm, "alarmId"_sel);
    if (!alarmId) return;
    mb::SettingsFileLock lock;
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
    mb::writeSettingsKey("Alarms"_ns, alarms);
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

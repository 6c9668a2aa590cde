#include "settings/settings_file.h"

#include "settings/prefs.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

Foundation::PropertyListTree readSettingsFile() {
    return Foundation::PropertyListTree::fromFile(settingsFilePath);
}

Foundation::PropertyListNode alarmsOf(Foundation::PropertyListNode root) {
    Foundation::PropertyListNode alarms = root.objectForKey("Alarms");
    return alarms.isArray() ? alarms : Foundation::PropertyListNode();
}

bool entryMatches(Foundation::PropertyListNode entry, id alarmId) {
    return NSIsString(alarmId) && entry.objectForKey("alarmId").isStringEqualTo(static_cast<NSString*>(alarmId)->utf8);
}

bool entryMatches(id entry, id alarmId) {
    if (!NSIsString(alarmId) || !NSIsDictionary(entry)) return false;
    return NSStringEquals(msg(entry, "objectForKey:"_sel, "alarmId"_ns), static_cast<NSString*>(alarmId)->utf8);
}

void writeSettingsKey(id key, id value) {
    if (!key || !value) return;
    objc::Strong<objc_object> merged =
        objc::adopt(msg(msg(objc_getClass("NSMutableDictionary"), "alloc"_sel), "init"_sel));
    Foundation::PropertyListTree current = readSettingsFile();
    if (current.root().isDictionary())
        msg<void>(merged, "addEntriesFromDictionary:"_sel, current.root().object().get());
    msg<void>(merged, "setObject:forKey:"_sel, value, key);
    msg<BOOL>(merged, "writeToFile:atomically:"_sel, NSStringFromStd(settingsFilePath).get(), YES);
    ReloadPrefs();
}

SettingsFileLock::SettingsFileLock() : lock_(settingsFilePath) {
    if (lock_.timedOut())
        NSLog("%s[Morrowbell2] Settings file still locked after 1 s, going on without the lock%s", "\e[1;35m",
              "\e[0m");
}

}  // namespace mb

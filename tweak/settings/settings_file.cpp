#include "settings/settings_file.h"

#include "settings/prefs.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <libsystem/fcntl.h>
#include <objc/message.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace mb {

objc::Strong<objc_object> readSettingsFile() {
    id settings = msg(objc_getClass("NSDictionary"), "dictionaryWithContentsOfFile:"_sel,
                      NSStringFromStd(settingsFilePath).get());
    if (settings) return settings;
    return msg(objc_getClass("NSDictionary"), "dictionary"_sel);
}

id alarmsOf(id settings) {
    id alarms = msg(settings, "objectForKey:"_sel, "Alarms"_ns);
    return NSIsArray(alarms) ? alarms : nil;
}

bool entryMatches(id entry, id alarmId) {
    if (!alarmId || !NSIsDictionary(entry)) return false;
    id entryId = msg(entry, "objectForKey:"_sel, "alarmId"_ns);
    return NSIsString(entryId) && NSIsString(alarmId) && StdStringFromNSString(entryId) == StdStringFromNSString(alarmId);
}

void writeSettingsKey(id key, id value) {
    if (!key || !value) return;
    objc::Strong<objc_object> merged =
        objc::adopt(msg(msg(objc_getClass("NSMutableDictionary"), "alloc"_sel), "init"_sel));
    msg<void>(merged, "addEntriesFromDictionary:"_sel, readSettingsFile().get());
    msg<void>(merged, "setObject:forKey:"_sel, value, key);
    msg<BOOL>(merged, "writeToFile:atomically:"_sel, NSStringFromStd(settingsFilePath).get(), YES);
    ReloadPrefs();
}

SettingsFileLock::SettingsFileLock()
    : fd_(libsystem::open((std::string(settingsFilePath) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
}

SettingsFileLock::~SettingsFileLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
}

}  // namespace mb

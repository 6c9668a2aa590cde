/*
 * Reads the settings property list whole and edits it. The lookup helpers narrow a root to its
 * "Alarms" array and then to one alarm's entry by identifier. changeSettingsFile takes the file's
 * write lock and hands the caller's change to updatePropertyListFile. It then reloads the prefs
 * from the file the update returns.
 */
#include "settings/settings_file.h"

#include "log/MorrowbellLog.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <Foundation/file_lock.h>

namespace mb {

Foundation::PropertyListTree readSettingsFile() {
    return Foundation::PropertyListTree::fromFile(settingsFilePath);
}

Foundation::PropertyListNode alarmsOf(Foundation::PropertyListNode root) {
    Foundation::PropertyListNode alarms = root.objectForKey("Alarms");
    return alarms.isArray() ? alarms : Foundation::PropertyListNode();
}

bool entryMatches(Foundation::PropertyListNode entry, id alarmId) {
    // A non-string alarmId never matches, so lookups with it find nothing.
    return NSIsString(alarmId) && entry.objectForKey("alarmId").isStringEqualTo(static_cast<NSString*>(alarmId)->utf8);
}

Foundation::PropertyListNode firstEntryFor(Foundation::PropertyListNode alarms, id alarmId) {
    for (Foundation::PropertyListNode entry : alarms.children())
        if (entryMatches(entry, alarmId)) return entry;
    return {};
}

bool changeSettingsFile(const Foundation::PropertyListChange& change) {
    Foundation::FileWriteLock lock(settingsFilePath);
    if (lock.timedOut()) MorrowbellLog("Settings file still locked after 1 s, going on without the lock");
    Foundation::PropertyListFileUpdate update = Foundation::updatePropertyListFile(settingsFilePath, change);
    // An unchanged outcome counts as success and skips the reload below.
    if (update.outcome == Foundation::FileUpdateOutcome::unchanged) return true;
    const bool written = update.outcome == Foundation::FileUpdateOutcome::written;
    if (!written) MorrowbellLog("Failed to write the settings file");
    // This reload runs after a failed write too, so the prefs follow update.file on every outcome
    // except unchanged.
    loadPrefs(update.file);
    return written;
}

}  // namespace mb

// The settings file: read whole on every use, written by merging one root
// key into a fresh read and replacing the file atomically.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

inline constexpr const char* settingsFilePath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// The root dictionary; an empty one when the file is missing, unreadable,
// not a property list or not a dictionary.
objc::Strong<objc_object> readSettingsFile();

// The "Alarms" array of a root dictionary, or none when it is no array.
id alarmsOf(id settings);

// Whether an "Alarms" entry belongs to `alarmId`: its "alarmId" is a string
// equal to it character for character.
bool entryMatches(id entry, id alarmId);

// Sets one root key over a fresh read of the file, writes the whole file
// atomically and reloads the flags. A failed write leaves the file as it was.
void writeSettingsKey(id key, id value);

// Serialises the read-merge-write of the processes that share the file, so
// that two processes storing alarms at once both keep their change. Held
// for its lifetime; a lock that can't be taken is skipped.
class SettingsFileLock {
public:
    SettingsFileLock();
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

private:
    int fd_;
};

}  // namespace mb

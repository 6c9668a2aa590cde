// The settings file: read whole on every use, written by merging one root
// key into a fresh read and replacing the file atomically.
#pragma once

#include <Foundation/file_lock.h>
#include <Foundation/property_list_tree.h>
#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

inline constexpr const char* settingsFilePath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// A fresh read of the whole file. Its root stands for an empty dictionary
// when the file is missing, unreadable, not a property list or not a
// dictionary: every key of it reads as missing.
Foundation::PropertyListTree readSettingsFile();

// The "Alarms" array of a root, or an empty node when it is no array.
Foundation::PropertyListNode alarmsOf(Foundation::PropertyListNode root);

// Whether an "Alarms" entry belongs to `alarmId`: its "alarmId" is a string
// equal to it character for character.
bool entryMatches(Foundation::PropertyListNode entry, id alarmId);
bool entryMatches(id entry, id alarmId);

// Sets one root key over a fresh read of the file, writes the whole file
// atomically and reloads the flags. A failed write leaves the file as it was.
void writeSettingsKey(id key, id value);

// Serialises the read-merge-write of the processes that share the file (the
// Settings app's writes of the flags take it too), so that no process loses
// another's change. A writer stopped while holding it delays the others by
// about a second at most: they then go on without it and log so.
class SettingsFileLock {
public:
    SettingsFileLock();

private:
    Foundation::FileWriteLock lock_;
};

}  // namespace mb

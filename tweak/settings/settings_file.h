// The settings file: read whole on every use; changed by one read, the
// change made in place and one atomic write, under the file's lock.
#pragma once

#include <Foundation/property_list_file_update.h>
#include <Foundation/property_list_tree.h>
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

// The first entry of an "Alarms" array that belongs to `alarmId`, or an empty
// node.
Foundation::PropertyListNode firstEntryFor(Foundation::PropertyListNode alarms, id alarmId);

// Changes the file as it stands now (Foundation::PropertyListChange; the
// change may be asked again when another process wrote meanwhile), under
// the lock that the processes sharing the file take, and reloads the flags
// from the file as the change leaves it, unless nothing was to be written.
// A store that cannot write leaves the file as it was and says so in the
// system log. A writer stopped while holding the lock delays this by about
// a second at most: it then goes on without the lock, and logs so. False
// when the file could not be read or written.
bool changeSettingsFile(const Foundation::PropertyListChange& change);

}  // namespace mb

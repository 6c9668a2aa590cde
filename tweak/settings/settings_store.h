// The settings store: the library's exported functions over the settings
// file. Nothing is cached; every call reads the file afresh.
#pragma once

#include "exports.h"

#include <Foundation/property_list_editor.h>
#include <objc/objc.h>

extern "C" {

// The value under a root key, or none.
MB_EXPORT id MorrowbellGetPref(id key);

// Sets one root key; without a key or a value nothing is written.
MB_EXPORT void MorrowbellSetPref(id key, id value);

// A new MBAlarm from the first "Alarms" entry for the identifier, owned by
// the caller; none when there is no such entry.
MB_EXPORT id MorrowbellGetAlarm(id alarmId);

// Inserts the record's entry, or stores its four fields into the first
// entry for its identifier, in place; the entry's other keys stay. A record
// without identifier is not stored.
MB_EXPORT void MorrowbellSetAlarm(id alarm);

// Removes the first entry for the identifier.
MB_EXPORT void MorrowbellRemoveAlarm(id alarmId);
}

namespace mb {

enum class ExistingEntry { replace, keep };

// MorrowbellSetAlarm's change of the file as it stands: false when there is
// nothing to write (no identifier, or an entry to keep).
bool storeRecord(const Foundation::PropertyListTree& settings, Foundation::PropertyListEditor& editor, id alarm,
                 ExistingEntry existing);

}  // namespace mb

// The settings store: the library's exported functions over the settings
// file. Nothing is cached; every call reads the file afresh.
#pragma once

#include "exports.h"

#include <objc/objc.h>

extern "C" {

// The value under a root key, or none.
MB_EXPORT id MorrowbellGetPref(id key);

// Sets one root key; without a key or a value nothing is written.
MB_EXPORT void MorrowbellSetPref(id key, id value);

// A new MBAlarm from the first "Alarms" entry for the identifier, owned by
// the caller; none when there is no such entry.
MB_EXPORT id MorrowbellGetAlarm(id alarmId);

// Inserts the record's entry, or replaces the first entry for its
// identifier in place. A record without identifier is not stored.
MB_EXPORT void MorrowbellSetAlarm(id alarm);

// Removes the first entry for the identifier.
MB_EXPORT void MorrowbellRemoveAlarm(id alarmId);
}

namespace mb {

// MorrowbellSetAlarm's steps, for a caller that holds the settings file's
// lock already.
void setAlarmHoldingLock(id alarm);

}  // namespace mb

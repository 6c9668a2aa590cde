// The record an alarm gets when it has none yet.
#pragma once

#include <objc/objc.h>

namespace mb {

// Stores a record with the defaults (volume 1.0, both vibrations on) for an
// alarm that has no entry; an alarm without identifier gets none. Whether
// the file holds an entry for the alarm afterwards.
bool storeDefaultRecordIfMissing(id alarmId);

}  // namespace mb

// The Clock's own alarm in an alarm editor, as against editedAlarm, the
// library's stored record for it.
#pragma once

#include <objc/objc.h>

namespace mb {

// The Clock's Alarm that `editor` edits (its "_alarm"), or nil.
id clockAlarmOf(id editor);

}  // namespace mb

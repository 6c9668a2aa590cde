/*
 * Reads the editor's "_alarm" ivar by name, giving nil when its class has no such ivar.
 */
#include "hooks/clock/editor_alarm.h"

#include "hooks/ivars.h"

namespace mb {

id clockAlarmOf(id editor) {
    return objectIvar(editor, "_alarm").value_or(nil);
}

}  // namespace mb

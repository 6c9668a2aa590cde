// Methods the library adds to the Clock's Alarm, in the system shell and the
// Clock app alike.
#include "hooks/ivars.h"
#include "installer/hook_row.h"

#include <objc/message.h>
#include <objc/runtime.h>

namespace mb {

// -[Alarm alarmId]: the Clock's alarmID under the name the records answer to.
id Alarm_alarmId(id self, SEL) {
    return msg(self, "alarmID"_sel);
}
MB_ADD(Alarm, alarmId, "alarmId", Alarm_alarmId);

void Alarm_setAlarmId(id self, SEL, id alarmId) {
    msg<void>(self, "setAlarmID:"_sel, alarmId);
}
MB_ADD(Alarm, setAlarmId, "setAlarmId:", Alarm_setAlarmId);

// -[Alarm notification]: the alarm's "_notification" ivar, looked up by name
// at every call; none when the class has no such ivar.
id Alarm_notification(id self, SEL) {
    return objectIvar(self, "_notification").value_or(nil);
}
MB_ADD(Alarm, notification, "notification", Alarm_notification);

}  // namespace mb

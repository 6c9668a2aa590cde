// Methods the library adds to the Clock's Alarm, in the system shell and the
// Clock app alike.
#pragma once

#include <objc/objc.h>

namespace mb {

// -[Alarm alarmId]: the Clock's alarmID under the name the records answer to.
id Alarm_alarmId(id self, SEL _cmd);

// -[Alarm setAlarmId:]
void Alarm_setAlarmId(id self, SEL _cmd, id alarmId);

// -[Alarm notification]: the alarm's "_notification" ivar, looked up by name
// at every call; none when the class has no such ivar.
id Alarm_notification(id self, SEL _cmd);

}  // namespace mb

#include "hooks/model/Alarm.h"

#include <objc/message.h>
#include <objc/runtime.h>

namespace mb {

id Alarm_alarmId(id self, SEL) {
    return msg(self, "alarmID"_sel);
}

void Alarm_setAlarmId(id self, SEL, id alarmId) {
    msg<void>(self, "setAlarmID:"_sel, alarmId);
}

id Alarm_notification(id self, SEL) {
    Ivar ivar = class_getInstanceVariable(object_getClass(self), "_notification");
    if (!ivar) return nil;
    return *reinterpret_cast<id*>(reinterpret_cast<char*>(self) + ivar_getOffset(ivar));
}

}  // namespace mb

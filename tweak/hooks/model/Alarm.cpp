#include "hooks/model/Alarm.h"

#include "hooks/ivars.h"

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
    return objectIvar(self, "_notification").value_or(nil);
}

}  // namespace mb

#include "device/clock_alarm.h"

#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace sim {

ClockAlarm scenarioAlarm() {
    return {"5E0C2B7A-41D3-4F8E-9B62-1A7D3C9E0F45", "Wake up", 7, 30};
}

void addClockAlarm(const ClockAlarm& alarm) {
    MobileTimerRegisterClasses();
    objc::Strong<objc_object> added = objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));
    msg<void>(added, "setAlarmID:"_sel, NSStringFromStd(alarm.identifier).get());
    msg<void>(added, "setTitle:"_sel, NSStringFromStd(alarm.title).get());
    msg<void>(added, "setHour:"_sel, NSInteger{alarm.hour});
    msg<void>(added, "setMinute:"_sel, NSInteger{alarm.minute});
    msg<void>(msg(objc_getClass("AlarmManager"), "sharedManager"_sel), "addAlarm:active:"_sel, added.get(), BOOL{YES});
}

}  // namespace sim

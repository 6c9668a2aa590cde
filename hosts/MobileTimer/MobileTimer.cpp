#include "MobileTimer.h"

#include "Alarm.h"
#include "AlarmManager.h"
#include "ClockManager.h"

// Registers Alarm, then AlarmManager, then ClockManager.
void MobileTimerRegisterClasses() {
    MobileTimer::registerAlarm();
    MobileTimer::registerAlarmManager();
    MobileTimer::registerClockManager();
}

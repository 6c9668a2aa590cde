// AlarmManager: the Clock's alarms, in order, kept in the Clock's own file
// (MobileTimerAlarmsPath). One per process.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <vector>

struct Alarm;

struct AlarmManager : objc_object {
    std::vector<objc::Strong<Alarm>> alarms;
};

namespace MobileTimer {
Class registerAlarmManager();
}

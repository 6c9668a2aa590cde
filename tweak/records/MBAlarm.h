// MBAlarm: the settings of one Clock alarm (identifier, volume, vibration
// with the ringer on and muted), and MBAlarmCurrent, the record of the alarm
// that is ringing.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

struct MBAlarmLayout : objc_object {
    objc::Strong<objc_object> alarmId;
    float volume = 0;
    BOOL vibrateRing = NO;
    BOOL vibrateSilent = NO;
};

Class MBAlarmClass();
Class MBAlarmCurrentClass();

}  // namespace mb

// Alarm: one alarm of the Clock. Two alarms are equal when their
// identifiers are, so an alarm read again from the file equals the object
// it replaces.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;

struct Alarm : objc_object {
    objc::Strong<NSString> alarmID;
    objc::Strong<objc_object> notification;  // "_notification": the scheduled notification, while active
    objc::Strong<NSString> title;
    objc::Strong<NSString> sound;
    NSInteger soundType = 0;
    NSInteger hour = 7;
    NSInteger minute = 0;
    bool allowsSnooze = true;
    bool active = true;
};

namespace MobileTimer {
Class registerAlarm();
}

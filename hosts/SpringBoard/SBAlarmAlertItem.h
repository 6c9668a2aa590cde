// SBAlarmAlertItem: the alert of a ringing alarm. Its sound starts on the
// main run loop's next turn after it comes up, and stops when it goes away;
// a snooze fires the alarm's notification again nine minutes later.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;
struct SBSound;

struct SBAlarmAlertItem : objc_object {
    objc::Strong<NSString> alarmID;
    objc::Strong<objc_object> notification;
    objc::Strong<SBSound> sound;
    bool active = false;
};

namespace SpringBoard {
inline constexpr double snoozeSeconds = 9 * 60;
Class registerSBAlarmAlertItem();
}  // namespace SpringBoard

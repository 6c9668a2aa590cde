// UNLocalNotificationClient: fires the local notifications that apps
// scheduled. An alarm's notification (one that AlarmManager claims) brings
// up the alarm: its alert item, then a bulletin of the Clock's section; the
// alert item starts the alarm's sound. Any other notification shows a
// bulletin only.
#pragma once

#include <objc/objc.h>

namespace SpringBoard {
inline constexpr const char* clockSectionID = "com.apple.mobiletimer";
Class registerUNLocalNotificationClient();
}  // namespace SpringBoard

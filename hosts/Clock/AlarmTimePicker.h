// AlarmTimePicker: the wheel of hours and minutes at the top of the alarm
// editor. It holds the time the user has dialled, on a 24-hour clock.
#pragma once

#include <UIKit/UIView.h>

struct AlarmTimePicker : UIView {
    NSInteger hour = 0;
    NSInteger minute = 0;
};

namespace Clock {
Class registerAlarmTimePicker();
}

#include "AlarmTimePicker.h"

#include <objc/class_builder.h>

namespace {

// The wheels stop only on real times: values beyond them wrap round.
NSInteger wrapped(NSInteger value, NSInteger period) {
    return ((value % period) + period) % period;
}

void setHour(AlarmTimePicker* self, SEL, NSInteger hour) {
    self->hour = wrapped(hour, 24);
}

void setMinute(AlarmTimePicker* self, SEL, NSInteger minute) {
    self->minute = wrapped(minute, 60);
}

}  // namespace

namespace Clock {

Class registerAlarmTimePicker() {
    return objc::ClassBuilder<AlarmTimePicker>("AlarmTimePicker", UIView::cls())
        .property<&AlarmTimePicker::hour>("hour")
        .method("setHour:", &setHour)
        .property<&AlarmTimePicker::minute>("minute")
        .method("setMinute:", &setMinute)
        .registerClass();
}

}  // namespace Clock

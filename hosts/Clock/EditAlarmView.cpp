#include "EditAlarmView.h"

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

Class editAlarmViewClass() {
    return objc_getClass("EditAlarmView");
}

// The picker spans the top of the view; whatever is added below it (the
// table) takes the rest.
EditAlarmView* initWithFrame(EditAlarmView* self, SEL sel, CGRect frame) {
    self = static_cast<EditAlarmView*>(msgSuper(editAlarmViewClass(), self, sel, frame));
    if (!self) return nil;
    CGRect pickerFrame = CGRectMake(0, 0, frame.size.width, Clock::timePickerHeight);
    self->timePicker = UIViewMake(objc_getClass("AlarmTimePicker"), pickerFrame);
    msg<void>(self->timePicker, "setAutoresizingMask:"_sel, NSUInteger{UIViewAutoresizingFlexibleWidth});
    msg<void>(self, "addSubview:"_sel, self->timePicker.get());
    return self;
}

}  // namespace

namespace Clock {

Class registerEditAlarmView() {
    return objc::ClassBuilder<EditAlarmView>("EditAlarmView", UIView::cls())
        .ivar("_timePicker", &EditAlarmView::timePicker)
        .method("initWithFrame:", &initWithFrame)
        .property<&EditAlarmView::timePicker>("timePicker")
        .registerClass();
}

}  // namespace Clock

// EditAlarmView: the alarm editor's view, the time picker above the table
// of the alarm's settings.
#pragma once

#include <UIKit/UIView.h>
#include <objc/handles.h>

struct EditAlarmView : UIView {
    objc::Strong<UIView> timePicker;
};

namespace Clock {

// The height of the time picker at the top of the editor.
inline constexpr CGFloat timePickerHeight = 216;

Class registerEditAlarmView();

}  // namespace Clock

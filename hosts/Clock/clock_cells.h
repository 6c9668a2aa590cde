// The cells the Clock's tables show: value1 cells, a title on the left and
// a detail on the right.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string>

namespace Clock {

// The editing style of a row that the user deletes.
inline constexpr NSInteger cellEditingStyleDelete = 1;

// A cell of the table's pool for `identifier`, or a new one made with it,
// showing that title and detail (none for an empty one) and no accessory.
objc::Strong<objc_object> dequeueValueCell(id tableView, const char* identifier, const char* text = nullptr,
                                           id detail = nil);

// "07:30": an alarm's time as its row shows it, on a 24-hour clock.
std::string alarmTimeText(NSInteger hour, NSInteger minute);

// A new switch that sends `action` to `target` (if any) when the user
// flips it.
objc::Strong<objc_object> makeSwitch(bool on, id target = nil, SEL action = nullptr);

}  // namespace Clock

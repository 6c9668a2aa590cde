// The Clock alarms chosen in the alarm list's multi-selection, in the order
// of selection; shared by the list, the editor and the alarm store's hooks.
#pragma once

#include "exports.h"

#include <objc/handles.h>
#include <objc/objc.h>

// None until the list first enters edit mode with mass edition on.
extern "C" MB_EXPORT objc::Strong<objc_object> alarmsSelected;

namespace mb {

// Whether alarms are selected.
bool massEditing();

// Whether the editor works in mass-edit mode: alarms are selected and it
// edits an alarm that the Clock holds. The editor of a new alarm (one the
// Clock does not hold yet) edits that alarm alone, whatever is selected.
bool editsInMass(id editor);

// Whether the selection holds an alarm equal to `alarm`.
bool isSelected(id alarm);

}  // namespace mb

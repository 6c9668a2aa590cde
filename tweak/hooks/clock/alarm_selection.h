// The Clock alarms chosen in the alarm list's multi-selection, in the order
// of selection; shared by the list, the editor and the alarm store's hooks.
#pragma once

#include "exports.h"

#include <objc/handles.h>
#include <objc/objc.h>

// None until the list first enters edit mode with mass edition on.
extern "C" MB_EXPORT objc::Strong<objc_object> alarmsSelected;

namespace mb {

// Whether alarms are selected: the editor is then in mass-edit mode.
bool massEditing();

}  // namespace mb

// The Clock alarms chosen in the alarm list's multi-selection, in the order
// of selection; shared by the list, the editor and the alarm store's hooks.
#pragma once

#include "exports.h"

#include <objc/handles.h>
#include <objc/objc.h>

#include <vector>

// None until the list first enters edit mode with mass edition on. The
// library changes it only through the functions below.
extern "C" MB_EXPORT objc::Strong<objc_object> alarmsSelected;

namespace mb {

// Edit mode entered with mass edition on: a new, empty selection.
void startSelection();

// A row's alarm selected: it is appended, even when it stands in the
// selection already.
void selectAlarm(id alarm);

// A selected row's alarm deselected: every entry equal to it leaves.
void deselectAlarm(id alarm);

// Nothing is selected any more; the selection itself stays.
void clearSelection();

// The selected alarms, in the order of selection.
std::vector<objc::Strong<objc_object>> selectedAlarms();

// Whether alarms are selected.
bool massEditing();

// Whether the editor works in mass-edit mode: alarms are selected and it
// edits an alarm that the Clock holds. The editor of a new alarm (one the
// Clock does not hold yet) edits that alarm alone, whatever is selected.
bool editsInMass(id editor);

// Whether the selection holds an alarm equal to `alarm`.
bool isSelected(id alarm);

}  // namespace mb

// Mass edition in the Clock's alarm list: edit mode with multi-selection,
// the toolbar that selects, edits and removes the selected alarms, and the
// list's own tap handling.
#pragma once

namespace mb {

// The last alarm is gone: the mass-edition toolbar comes off the list.
void takeMassEditToolbarOffList();

}  // namespace mb

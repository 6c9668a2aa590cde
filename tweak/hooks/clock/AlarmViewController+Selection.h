// Mass edition in the Clock's alarm list: edit mode with multi-selection,
// the toolbar that selects, edits and removes the selected alarms, and the
// list's own tap handling.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<id(id, SEL, id, id)> Orig_AlarmViewController_tableView_cellForRowAtIndexPath;
extern constinit Implementation<void(id, SEL, BOOL, BOOL)> Orig_AlarmViewController_setEditing_animated;
extern constinit Implementation<id(id, SEL)> Orig_AlarmViewController_editButtonItem;
extern constinit Implementation<BOOL(id, SEL, id, id)> Orig_AlarmViewController_tableView_canEditRowAtIndexPath;
extern constinit Implementation<BOOL(id, SEL, id, id)> Orig_AlarmViewController_tableView_shouldHighlightRowAtIndexPath;

id Hook_AlarmViewController_tableView_cellForRowAtIndexPath(id self, SEL _cmd, id tableView, id indexPath);
void Hook_AlarmViewController_setEditing_animated(id self, SEL _cmd, BOOL editing, BOOL animated);
id Hook_AlarmViewController_editButtonItem(id self, SEL _cmd);
BOOL Hook_AlarmViewController_tableView_canEditRowAtIndexPath(id self, SEL _cmd, id tableView, id indexPath);
BOOL Hook_AlarmViewController_tableView_shouldHighlightRowAtIndexPath(id self, SEL _cmd, id tableView, id indexPath);

// -[AlarmViewController handleTap:]
void AlarmViewController_handleTap(id self, SEL _cmd, id recognizer);
// -[AlarmViewController selectAll]
void AlarmViewController_selectAll(id self, SEL _cmd);
// -[AlarmViewController editAll]
void AlarmViewController_editAll(id self, SEL _cmd);

}  // namespace mb

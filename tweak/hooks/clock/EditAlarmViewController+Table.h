// The alarm editor's table: a second section that begins with the rows of
// the volume slider and the vibration switches, which are the library's
// alone.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<NSInteger(id, SEL, id)> Orig_EditAlarmViewController_numberOfSectionsInTableView;
extern constinit Implementation<NSInteger(id, SEL, id, NSInteger)>
    Orig_EditAlarmViewController_tableView_numberOfRowsInSection;
extern constinit Implementation<id(id, SEL, id, id)> Orig_EditAlarmViewController_tableView_cellForRowAtIndexPath;
extern constinit Implementation<void(id, SEL, id, id)> Orig_EditAlarmViewController_tableView_didSelectRowAtIndexPath;

NSInteger Hook_EditAlarmViewController_numberOfSectionsInTableView(id self, SEL _cmd, id tableView);
NSInteger Hook_EditAlarmViewController_tableView_numberOfRowsInSection(id self, SEL _cmd, id tableView,
                                                                       NSInteger section);
id Hook_EditAlarmViewController_tableView_cellForRowAtIndexPath(id self, SEL _cmd, id tableView, id indexPath);
void Hook_EditAlarmViewController_tableView_didSelectRowAtIndexPath(id self, SEL _cmd, id tableView, id indexPath);

}  // namespace mb

// The Clock's alarm editor: a volume slider and two vibration switches for
// the alarm's record, seeded when an editor is made and stored at Done.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<void(id, SEL)> Orig_EditAlarmViewController_viewDidLoad;
extern constinit Implementation<void(id, SEL)> Orig_EditAlarmViewController_loadView;
extern constinit Implementation<void(id, SEL, BOOL)> Orig_EditAlarmViewController_viewWillDisappear;
extern constinit Implementation<id(id, SEL, id)> Orig_EditAlarmViewController_initWithAlarm;
extern constinit Implementation<void(id, SEL, id)> Orig_EditAlarmViewController_doneButtonClicked;

void Hook_EditAlarmViewController_viewDidLoad(id self, SEL _cmd);
void Hook_EditAlarmViewController_loadView(id self, SEL _cmd);
void Hook_EditAlarmViewController_viewWillDisappear(id self, SEL _cmd, BOOL animated);
id Hook_EditAlarmViewController_initWithAlarm(id self, SEL _cmd, id alarm);
void Hook_EditAlarmViewController_doneButtonClicked(id self, SEL _cmd, id sender);

}  // namespace mb

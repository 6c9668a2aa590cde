// The Clock's alarm list: its view lifecycle, the height steps of its view
// and its observation of the application.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<void(id, SEL)> Orig_AlarmViewController_viewDidLoad;
extern constinit Implementation<void(id, SEL, BOOL)> Orig_AlarmViewController_viewWillDisappear;

void Hook_AlarmViewController_viewDidLoad(id self, SEL _cmd);
void Hook_AlarmViewController_viewWillDisappear(id self, SEL _cmd, BOOL animated);

// -[AlarmViewController applicationDidEnterForeground]
void AlarmViewController_applicationDidEnterForeground(id self, SEL _cmd);
// -[AlarmViewController applicationWillTerminate]
void AlarmViewController_applicationWillTerminate(id self, SEL _cmd);

}  // namespace mb

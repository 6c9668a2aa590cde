// The toggle-all button of the alarm list: every alarm on when fewer than
// half are on, every alarm off otherwise.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<id(id, SEL)> Orig_AlarmViewController_init;

id Hook_AlarmViewController_init(id self, SEL _cmd);

// -[AlarmViewController alarmToggleButtonPressed]
void AlarmViewController_alarmToggleButtonPressed(id self, SEL _cmd);
}  // namespace mb

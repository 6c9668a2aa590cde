// The Clock's alarm store: the settings file follows its alarms, and an
// update while alarms are selected becomes the mass update.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<void(id, SEL, id, BOOL)> Orig_AlarmManager_addAlarm_active;
extern constinit Implementation<void(id, SEL, id, BOOL)> Orig_AlarmManager_updateAlarm_active;
extern constinit Implementation<void(id, SEL, id)> Orig_AlarmManager_removeAlarm;

void Hook_AlarmManager_addAlarm_active(id self, SEL _cmd, id alarm, BOOL active);
void Hook_AlarmManager_updateAlarm_active(id self, SEL _cmd, id alarm, BOOL active);
void Hook_AlarmManager_removeAlarm(id self, SEL _cmd, id alarm);

}  // namespace mb

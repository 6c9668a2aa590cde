// The Clock's alarm store: the settings file follows its alarms, and an
// update while alarms are selected becomes the mass update.
#include "hooks/clock/alarm_selection.h"
#include "hooks/clock/editor_controls.h"
#include "hooks/host_classes.h"
#include "installer/hook_row.h"
#include "records/MBAlarm.h"
#include "settings/default_record.h"
#include "settings/settings_store.h"

#include <Foundation/NSArray.h>
#include <objc/message.h>

namespace mb {

namespace {

// Raised while the mass update sends its own updates through the store.
constinit bool updatingSelectedAlarms = false;

void massUpdate(id edited) {
    id store = msg(AlarmManagerClass(), "sharedManager"_sel);
    for (id selected : selectedAlarms()) {
        id alarmId = msg(selected, "alarmId"_sel);
        // A selected alarm that the Clock no longer holds gets no record.
        id target = msg(store, "alarmWithId:"_sel, alarmId);
        if (!target) continue;
        MorrowbellSetAlarm(recordFromControls(alarmId));

        msg<void>(target, "setSound:ofType:"_sel, msg(edited, "sound"_sel), msg<NSInteger>(edited, "soundType"_sel));
        msg<void>(target, "setAllowsSnooze:"_sel, msg<BOOL>(edited, "allowsSnooze"_sel));
        updatingSelectedAlarms = true;
        msg<void>(store, "updateAlarm:active:"_sel, target, msg<BOOL>(target, "isActive"_sel));
    }
    clearSelection();
    updatingSelectedAlarms = false;
}

}  // namespace

MB_HOOK(AlarmManager, addAlarm_active, "addAlarm:active:", void, (id self, SEL _cmd, id alarm, BOOL active)) {
    Orig_AlarmManager_addAlarm_active(self, _cmd, alarm, active);
    storeDefaultRecordIfMissing(msg(alarm, "alarmId"_sel));
}

// Only the save of a mass editor's Done becomes the mass update; any other
// update (a row's switch, say) reaches the Clock as it came, even while
// alarms are selected.
MB_HOOK(AlarmManager, updateAlarm_active, "updateAlarm:active:", void, (id self, SEL _cmd, id alarm, BOOL active)) {
    if (!massEditing() || updatingSelectedAlarms || !massEditorSaving() || !volumeSlider()) {
        Orig_AlarmManager_updateAlarm_active(self, _cmd, alarm, active);
        return;
    }
    massUpdate(alarm);
}

MB_HOOK(AlarmManager, removeAlarm, "removeAlarm:", void, (id self, SEL _cmd, id alarm)) {
    MorrowbellRemoveAlarm(msg(alarm, "alarmId"_sel));
    Orig_AlarmManager_removeAlarm(self, _cmd, alarm);
}

}  // namespace mb

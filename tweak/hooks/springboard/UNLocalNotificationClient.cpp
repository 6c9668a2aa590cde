// The shell fires local notifications here; an alarm's starts the ringing
// state.
#include "hooks/host_classes.h"
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"
#include "settings/default_record.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

MB_HOOK(UNLocalNotificationClient, fireNotification, "_fireNotification:", void, (id self, SEL _cmd, id notification)) {
    ReloadPrefs();
    if (msg<BOOL>(AlarmManagerClass(), "isAlarmNotification:"_sel, notification)) {
        id alarmId = msg(msg(notification, "userInfo"_sel), "objectForKey:"_sel, "alarmId"_ns);
        // Without an identifier there is no record to ring with: a stale
        // record of another alarm must not set this alarm's volume.
        if (NSIsString(alarmId)) {
            // Never silent, nor at another alarm's volume, for a file that
            // could not take the record.
            if (storeDefaultRecordIfMissing(alarmId)) loadCurrentAlarm(alarmId);
            else loadDefaultAlarm(alarmId);
            if (prefEnabled) {
                if (assistantViewVisible())
                    msg<void>(msg(objc_getClass("ClockManager"), "sharedManager"_sel),
                              "setRunningInAssistantPlugin:"_sel, YES);
                beginRinging();
            }
        }
    }
    Orig_UNLocalNotificationClient_fireNotification(self, _cmd, notification);
}

}  // namespace mb

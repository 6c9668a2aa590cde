// The shell takes alert items down here; the first one while an alarm rings
// ends the ringing and puts the ringtone volume back a second later.
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <dispatch/dispatch.h>
#include <objc/message.h>

namespace mb {

// Puts the "Ringtone" volume saved at the last alarm sound back, as it is
// when the task runs; holds the audio controller until then.
void Hook_SBAlertItemsController_deactivateAlertItem_block(id audioController) {
    // Before any alarm sound there is no reading: setting the initial 0.0
    // would silence the ringer.
    if (!ringtoneVolumeSaved) return;
    msg<BOOL>(audioController, "setVolumeTo:forCategory:"_sel, savedRingtoneVolume, "Ringtone"_ns);
}

namespace {

void endRinging() {
    if (!prefEnabled || !alarmRinging) return;
    alarmRinging = NO;
    hideNextHUD = YES;
    objc::Strong<objc_object> audio = msg(objc_getClass("AVSystemController"), "sharedAVSystemController"_sel);
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, 1 * NSEC_PER_SEC), dispatch_get_main_queue(),
                   [audio] { Hook_SBAlertItemsController_deactivateAlertItem_block(audio); });
}

}  // namespace

MB_HOOK(SBAlertItemsController, deactivateAlertItem, "deactivateAlertItem:", void,
        (id self, SEL _cmd, id alertItem)) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem(self, _cmd, alertItem);
}

MB_HOOK(SBAlertItemsController, deactivateAlertItem_reason, "deactivateAlertItem:reason:", void,
        (id self, SEL _cmd, id alertItem, NSInteger reason)) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem_reason(self, _cmd, alertItem, reason);
}

MB_HOOK(SBAlertItemsController, deactivateAlertItem_reason_animated, "deactivateAlertItem:reason:animated:", void,
        (id self, SEL _cmd, id alertItem, NSInteger reason, BOOL animated)) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem_reason_animated(self, _cmd, alertItem, reason, animated);
}

}  // namespace mb

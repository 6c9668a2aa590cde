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
    // Before the first alarm sound there is no reading: nothing is put
    // back, rather than a made-up volume that would change the ringer.
    if (std::optional<float> volume = savedRingtoneVolume())
        msg<BOOL>(audioController, "setVolumeTo:forCategory:"_sel, *volume, "Ringtone"_ns);
}

namespace {

void alertItemDeactivated() {
    if (!prefEnabled || !endRinging()) return;
    objc::Strong<objc_object> audio = msg(objc_getClass("AVSystemController"), "sharedAVSystemController"_sel);
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, 1 * NSEC_PER_SEC), dispatch_get_main_queue(),
                   [audio] { Hook_SBAlertItemsController_deactivateAlertItem_block(audio); });
}

}  // namespace

MB_HOOK(SBAlertItemsController, deactivateAlertItem, "deactivateAlertItem:", void, (id self, SEL _cmd, id alertItem)) {
    alertItemDeactivated();
    Orig_SBAlertItemsController_deactivateAlertItem(self, _cmd, alertItem);
}

MB_HOOK(SBAlertItemsController, deactivateAlertItem_reason, "deactivateAlertItem:reason:", void,
        (id self, SEL _cmd, id alertItem, NSInteger reason)) {
    alertItemDeactivated();
    Orig_SBAlertItemsController_deactivateAlertItem_reason(self, _cmd, alertItem, reason);
}

MB_HOOK(SBAlertItemsController, deactivateAlertItem_reason_animated, "deactivateAlertItem:reason:animated:", void,
        (id self, SEL _cmd, id alertItem, NSInteger reason, BOOL animated)) {
    alertItemDeactivated();
    Orig_SBAlertItemsController_deactivateAlertItem_reason_animated(self, _cmd, alertItem, reason, animated);
}

}  // namespace mb

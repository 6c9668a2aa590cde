#include "hooks/springboard/SBAlertItemsController.h"

#include "hooks/springboard/ringing_state.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <dispatch/dispatch.h>
#include <objc/message.h>

namespace mb {

constinit Implementation<void(id, SEL, id)> Orig_SBAlertItemsController_deactivateAlertItem = nullptr;
constinit Implementation<void(id, SEL, id, NSInteger)> Orig_SBAlertItemsController_deactivateAlertItem_reason = nullptr;
constinit Implementation<void(id, SEL, id, NSInteger, BOOL)> Orig_SBAlertItemsController_deactivateAlertItem_reason_animated = nullptr;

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

void Hook_SBAlertItemsController_deactivateAlertItem_block(id audioController) {
    // Before any alarm sound there is no reading: setting the initial 0.0
    // would silence the ringer.
    if (!ringtoneVolumeSaved) return;
    msg<BOOL>(audioController, "setVolumeTo:forCategory:"_sel, savedRingtoneVolume, "Ringtone"_ns);
}

void Hook_SBAlertItemsController_deactivateAlertItem(id self, SEL _cmd, id alertItem) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem(self, _cmd, alertItem);
}

void Hook_SBAlertItemsController_deactivateAlertItem_reason(id self, SEL _cmd, id alertItem, NSInteger reason) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem_reason(self, _cmd, alertItem, reason);
}

void Hook_SBAlertItemsController_deactivateAlertItem_reason_animated(id self, SEL _cmd, id alertItem,
                                                                      NSInteger reason, BOOL animated) {
    endRinging();
    Orig_SBAlertItemsController_deactivateAlertItem_reason_animated(self, _cmd, alertItem, reason, animated);
}

}  // namespace mb

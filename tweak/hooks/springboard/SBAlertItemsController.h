// The shell takes alert items down here; the first one while an alarm rings
// ends the ringing and puts the ringtone volume back a second later.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<void(id, SEL, id)> Orig_SBAlertItemsController_deactivateAlertItem;
extern constinit Implementation<void(id, SEL, id, NSInteger)> Orig_SBAlertItemsController_deactivateAlertItem_reason;
extern constinit Implementation<void(id, SEL, id, NSInteger, BOOL)> Orig_SBAlertItemsController_deactivateAlertItem_reason_animated;

void Hook_SBAlertItemsController_deactivateAlertItem(id self, SEL _cmd, id alertItem);
void Hook_SBAlertItemsController_deactivateAlertItem_reason(id self, SEL _cmd, id alertItem, NSInteger reason);
void Hook_SBAlertItemsController_deactivateAlertItem_reason_animated(id self, SEL _cmd, id alertItem,
                                                                      NSInteger reason, BOOL animated);

// Puts the "Ringtone" volume saved at the last alarm sound back, as it is
// when the task runs; holds the audio controller until then.
void Hook_SBAlertItemsController_deactivateAlertItem_block(id audioController);

}  // namespace mb

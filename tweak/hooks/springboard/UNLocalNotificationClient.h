// The shell fires local notifications here; an alarm's starts the ringing
// state.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<void(id, SEL, id)> Orig_UNLocalNotificationClient_fireNotification;
void Hook_UNLocalNotificationClient_fireNotification(id self, SEL _cmd, id notification);

}  // namespace mb

// The shell's volume indicator, kept from coming up for the volume changes
// an alarm brings.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<void(id, SEL)> Orig_SBHUDController_createUI;
void Hook_SBHUDController_createUI(id self, SEL _cmd);

}  // namespace mb

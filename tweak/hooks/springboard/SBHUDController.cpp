#include "hooks/springboard/SBHUDController.h"

#include "hooks/springboard/ringing_state.h"

namespace mb {

constinit Implementation<void(id, SEL)> Orig_SBHUDController_createUI = nullptr;

void Hook_SBHUDController_createUI(id self, SEL _cmd) {
    if (hideNextHUD) {
        hideNextHUD = NO;
        return;
    }
    if (alarmRinging && assistantViewVisible()) return;
    Orig_SBHUDController_createUI(self, _cmd);
}

}  // namespace mb

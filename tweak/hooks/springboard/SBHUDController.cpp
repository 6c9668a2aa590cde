// The shell's volume indicator, kept from coming up for the volume changes
// an alarm brings.
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"

namespace mb {

MB_HOOK(SBHUDController, createUI, "_createUI", void, (id self, SEL _cmd)) {
    if (consumeIndicatorSkip()) return;
    if (alarmRinging() && assistantViewVisible()) return;
    Orig_SBHUDController_createUI(self, _cmd);
}

}  // namespace mb

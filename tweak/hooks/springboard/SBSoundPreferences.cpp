// Whether the shell vibrates for a sound: an alarm's record decides while
// it rings.
#include "hooks/host_classes.h"
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

MB_CLASS_HOOK(SBSoundPreferences, shouldVibrateForCurrentRingerStateWithAudioCategory,
              "shouldVibrateForCurrentRingerStateWithAudioCategory:", BOOL, (Class self, SEL _cmd, id category)) {
    if (!alarmRinging() || !NSStringEquals(category, "Alarm") || !prefEnabled)
        return Orig_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory(self, _cmd, category);
    BOOL muted = msg<BOOL>(msg(SBMediaControllerClass(), "sharedInstance"_sel), "isRingerMuted"_sel);
    return msg<BOOL>(currentAlarm(), muted ? "vibrateSilent"_sel : "vibrateRing"_sel);
}

}  // namespace mb

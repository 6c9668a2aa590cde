// Whether the shell vibrates for a sound: an alarm's record decides while
// it rings.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<BOOL(Class, SEL, id)> Orig_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory;
BOOL Hook_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory(Class self, SEL _cmd, id category);

}  // namespace mb

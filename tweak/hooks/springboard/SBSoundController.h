// The shell's sound player: an alarm's sound plays at the alarm's volume.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<void(id, SEL, id)> Orig_SBSoundController_soundDidStartPlaying;
void Hook_SBSoundController_soundDidStartPlaying(id self, SEL _cmd, id sound);

}  // namespace mb

// SBSoundPreferences: the user's sound settings as the shell applies them.
#pragma once

#include <objc/objc.h>

namespace SpringBoard {
Class registerSBSoundPreferences();
}

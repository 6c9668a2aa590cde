// SBSoundController: plays the shell's sounds, one at a time, through its
// player (_avController); _avControllerSound is the sound being played.
// When a sound starts, the shell decides whether to vibrate with it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>

struct AVController;
struct SBSound;

struct SBSoundController : objc_object {
    objc::Strong<AVController> avController;
    objc::Strong<SBSound> avControllerSound;
    int soundsStarted = 0;
    std::optional<bool> lastVibrationDecision;  // for the sound started last
    int vibrations = 0;
};

namespace SpringBoard {
Class registerSBSoundController();
}

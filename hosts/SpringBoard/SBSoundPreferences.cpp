#include "SBSoundPreferences.h"

#include "SpringBoardControls.h"
#include "shared_instance.h"

#include <objc/class_builder.h>

namespace {

// The ringer switch picks which of the user's two settings applies; the
// category does not matter to the shell itself.
BOOL shouldVibrateForCurrentRingerStateWithAudioCategory(Class, SEL, id) {
    id media = msg(objc_getClass("SBMediaController"), "sharedInstance"_sel);
    bool muted = msg<BOOL>(media, "isRingerMuted"_sel);
    return muted ? SpringBoard::vibrateOnSilent() : SpringBoard::vibrateOnRing();
}

}  // namespace

namespace SpringBoard {

Class registerSBSoundPreferences() {
    return objc::ClassBuilder<>("SBSoundPreferences", "NSObject")
        .classMethod("shouldVibrateForCurrentRingerStateWithAudioCategory:",
                     &shouldVibrateForCurrentRingerStateWithAudioCategory)
        .registerClass();
}

}  // namespace SpringBoard

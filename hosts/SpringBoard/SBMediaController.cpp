/*
 * Registers a singleton whose isRingerMuted instance message reads the device-wide ringer control,
 * so SBSoundPreferences can learn the switch's state by message.
 */
#include "SBMediaController.h"

#include "SpringBoardControls.h"
#include "shared_instance.h"

#include <objc/class_builder.h>

namespace {

// It has no state of its own; the answer comes from SpringBoardControls.
struct SBMediaController : objc_object {};

BOOL isRingerMuted(SBMediaController*, SEL) {
    return SpringBoard::ringerMuted();
}

}  // namespace

namespace SpringBoard {

Class registerSBMediaController() {
    return objc::ClassBuilder<SBMediaController>("SBMediaController", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<SBMediaController>)
        .method("isRingerMuted", &isRingerMuted)
        .registerClass();
}

}  // namespace SpringBoard

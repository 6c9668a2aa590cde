/*
 * Registers AVController as a runtime class with volume and isPlaying properties and setVolume:,
 * play and stop methods. play and stop only change the playing flag, which decides whether
 * setVolume: posts AVController_VolumeDidChangeNotification.
 */
#include <Celestial/AVController.h>

#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <cmath>

namespace {

// As the audio system takes a volume: clamped to its scale, and a value
// that is no number ignored.
void setVolume(AVController* self, SEL, float volume) {
    if (std::isnan(volume)) return;
    // 1.3 is stored as 1.0, -0.5 as 0.0.
    self->volume = std::clamp(volume, 0.0f, 1.0f);
    // While stopped, the volume changes silently.
    if (!self->playing) return;
    msg<void>(NSNotificationCenter::defaultCenter(), "postNotificationName:object:"_sel,
              NSStringFromStd(AVController_VolumeDidChangeNotification), self);
}

void play(AVController* self, SEL) {
    self->playing = true;
}

void stop(AVController* self, SEL) {
    self->playing = false;
}

Class registerAVController() {
    return objc::ClassBuilder<AVController>("AVController", objc::rootClass())
        .property<&AVController::volume>("volume")
        .method("setVolume:", &setVolume)
        .property<&AVController::playing>("isPlaying")
        .method("play", &play)
        .method("stop", &stop)
        .registerClass();
}

}  // namespace

Class AVController::cls() {
    // Registered on the first call only; later calls return the same class.
    static const Class registered = registerAVController();
    return registered;
}

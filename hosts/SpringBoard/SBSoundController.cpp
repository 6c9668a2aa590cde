/*
 * Plays one sound at a time. playSound: stops the current player and makes a new one at the ringer
 * volume. It then records the sound, starts the player and sends _soundDidStartPlaying:. Finally
 * it asks SBSoundPreferences whether to vibrate and records the answer. stopSound: acts only on
 * the sound currently held, so stopping an older sound leaves a newer one ringing.
 */
#include "SBSoundController.h"

#include "SBSound.h"
#include "shared_instance.h"

#include <Celestial/AVController.h>
#include <Celestial/AVSystemController.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>

namespace {

// Alarms and ringtones both ring at the ringer's volume; when it cannot be
// read, the player keeps its own.
void setStartingVolume(AVController* player) {
    // setVolume: is sent only when getVolume:forCategory: reports success; otherwise the player
    // keeps its own volume.
    float volume = 0;
    if (msg<BOOL>(msg(AVSystemController::cls(), "sharedAVSystemController"_sel), "getVolume:forCategory:"_sel, &volume,
                  NSStringFromStd("Ringtone")))
        msg<void>(player, "setVolume:"_sel, volume);
}

void playSound(SBSoundController* self, SEL, SBSound* sound) {
    if (!sound) return;
    // The previous player is stopped before it is replaced, so two sounds never play at once.
    msg<void>(self->avController, "stop"_sel);
    auto player = objc::adopt(static_cast<AVController*>(msg(AVController::cls(), "new"_sel)));
    setStartingVolume(player);  // before it plays, so nothing shows on screen
    self->avController = player;
    self->avControllerSound = sound;
    msg<void>(player, "play"_sel);
    // This is sent by message so that a replaced _soundDidStartPlaying: sees every start.
    msg<void>(self, "_soundDidStartPlaying:"_sel, sound);

    id category = msg(sound, "audioCategory"_sel);
    bool vibrate = msg<BOOL>(objc_getClass("SBSoundPreferences"),
                             "shouldVibrateForCurrentRingerStateWithAudioCategory:"_sel, category);
    // Overwritten for every sound started, so it holds only the latest decision; vibrations counts
    // the true answers.
    self->lastVibrationDecision = vibrate;
    if (vibrate) ++self->vibrations;
}

void soundDidStartPlaying(SBSoundController* self, SEL, SBSound*) {
    ++self->soundsStarted;
}

void stopSound(SBSoundController* self, SEL, SBSound* sound) {
    // The check compares identity: a different SBSound with the same name and category does not
    // stop the player.
    if (!sound || sound != self->avControllerSound.get()) return;
    msg<void>(self->avController, "stop"_sel);
}

}  // namespace

namespace SpringBoard {

Class registerSBSoundController() {
    return objc::ClassBuilder<SBSoundController>("SBSoundController", "NSObject")
        .ivar("_avController", &SBSoundController::avController)
        .ivar("_avControllerSound", &SBSoundController::avControllerSound)
        .classMethod("sharedInstance", &sharedInstance<SBSoundController>)
        .method("playSound:", &playSound)
        .method("_soundDidStartPlaying:", &soundDidStartPlaying)
        .method("stopSound:", &stopSound)
        .registerClass();
}

}  // namespace SpringBoard

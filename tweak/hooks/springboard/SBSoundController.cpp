// The shell's sound player: an alarm's sound plays at the alarm's volume.
#include "hooks/ivars.h"
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"
#include "log/MorrowbellLog.h"

#include <Foundation/NSString.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace mb {

MB_HOOK(SBSoundController, soundDidStartPlaying, "_soundDidStartPlaying:", void, (id self, SEL _cmd, id sound)) {
    // The original runs first, so the volume set below comes after the shell's own handling of the
    // sound.
    Orig_SBSoundController_soundDidStartPlaying(self, _cmd, sound);

    std::optional<id> player = objectIvar(self, "_avController");
    std::optional<id> playing = objectIvar(self, "_avControllerSound");
    // If either ivar is missing on this class, the sound is left untouched.
    if (!player || !playing) return;
    id category =
        msg(msg(*playing, "controllerAttributes"_sel), "objectForKey:"_sel, "AVController_AudioCategoryAttribute"_ns);
    // This goes on only for a sound in the Alarm audio category, and only while alarmRinging
    // holds.
    if (!NSStringEquals(category, "Alarm") || !alarmRinging()) return;

    id audio = msg(objc_getClass("AVSystemController"), "sharedAVSystemController"_sel);
    float ringtoneVolume = 0.0f;
    if (!msg<BOOL>(audio, "getVolume:forCategory:"_sel, &ringtoneVolume, "Ringtone"_ns)) {
        MorrowbellLog("Failed to get current volume");
        // When the ringtone volume cannot be read, 0.5 is passed on instead.
        ringtoneVolume = 0.5f;
    }
    // The player's volume becomes whatever alarmSoundStarted returns for the ringtone reading.
    msg<void>(*player, "setVolume:"_sel, alarmSoundStarted(ringtoneVolume));
}

}  // namespace mb

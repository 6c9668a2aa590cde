#include "hooks/springboard/SBSoundController.h"

#include "hooks/springboard/ringing_state.h"

#include <Foundation/NSLog.h>
#include <Foundation/NSString.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace mb {

constinit Implementation<void(id, SEL, id)> Orig_SBSoundController_soundDidStartPlaying = nullptr;

namespace {

// The object in an ivar found by name on the receiver's class.
bool ivarValue(id object, const char* name, id& value) {
    Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    if (!ivar) return false;
    value = *reinterpret_cast<id*>(reinterpret_cast<char*>(object) + ivar_getOffset(ivar));
    return true;
}

}  // namespace

void Hook_SBSoundController_soundDidStartPlaying(id self, SEL _cmd, id sound) {
    Orig_SBSoundController_soundDidStartPlaying(self, _cmd, sound);

    id player = nil, playing = nil;
    if (!ivarValue(self, "_avController", player) || !ivarValue(self, "_avControllerSound", playing)) return;
    id category = msg(msg(playing, "controllerAttributes"_sel), "objectForKey:"_sel,
                      "AVController_AudioCategoryAttribute"_ns);
    if (!NSStringEquals(category, "Alarm") || !alarmRinging) return;

    hideNextHUD = YES;
    id audio = msg(objc_getClass("AVSystemController"), "sharedAVSystemController"_sel);
    if (!msg<BOOL>(audio, "getVolume:forCategory:"_sel, &savedRingtoneVolume, "Ringtone"_ns)) {
        NSLog("%s[Morrowbell2] Failed to get current volume%s", "\e[1;35m", "\e[0m");
        savedRingtoneVolume = 0.5f;
    }
    ringtoneVolumeSaved = true;
    msg<void>(player, "setVolume:"_sel, msg<float>(currentAlarm, "volume"_sel));
}

}  // namespace mb

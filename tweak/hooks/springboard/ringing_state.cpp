#include "hooks/springboard/ringing_state.h"

#include "hooks/host_classes.h"

#include <objc/message.h>

namespace mb {

constinit BOOL alarmRinging = NO;
constinit BOOL hideNextHUD = NO;
constinit float savedRingtoneVolume = 0.0f;
constinit bool ringtoneVolumeSaved = false;
constinit objc::Strong<objc_object> currentAlarm;

bool assistantViewVisible() {
    return msg<BOOL>(SBAssistantControllerClass(), "isAssistantViewVisible:"_sel, NSInteger{1});
}

}  // namespace mb

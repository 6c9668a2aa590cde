// The shell's state while an alarm rings, shared by the shell's hooks.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

// Raised at an alarm's notification (master switch on), lowered at the
// first alert-item deactivation that follows.
extern constinit BOOL alarmRinging;
// Skip the next volume indicator; raises don't add up.
extern constinit BOOL hideNextHUD;
// The "Ringtone" volume read when the last alarm sound started.
extern constinit float savedRingtoneVolume;
// Whether savedRingtoneVolume holds a reading taken since the process
// started: until then there is nothing to put back.
extern constinit bool ringtoneVolumeSaved;
// The record of the alarm whose notification fired last.
extern constinit objc::Strong<objc_object> currentAlarm;

// Whether the assistant's view is on screen; hidden when the process has
// no assistant.
bool assistantViewVisible();

}  // namespace mb

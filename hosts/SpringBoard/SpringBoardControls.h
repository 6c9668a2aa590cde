// Controls that stand for the device under the shell: the ringer switch and
// the user's vibration settings (device-wide, so that the device and every
// process see them), and the assistant's view on screen (the shell's own).
#pragma once

namespace SpringBoard {

// Off until set.
void setRingerMuted(bool muted);
bool ringerMuted();

// "Vibrate on Ring" and "Vibrate on Silent": both on until set, as on a
// new phone.
void setVibrateOnRing(bool vibrate);
void setVibrateOnSilent(bool vibrate);
bool vibrateOnRing();
bool vibrateOnSilent();

// Hidden until set. The shell's classes must be registered.
void setAssistantViewVisible(bool visible);

}  // namespace SpringBoard

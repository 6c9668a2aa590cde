// The shell's state while an alarm rings, shared by the shell's hooks and
// changed only by the steps below, on the shell's main thread:
//
//   idle --beginRinging--> ringing --endRinging--> idle
//
// alongside which the record of the alarm that fired last (currentAlarm),
// the pending skip of the volume indicator (hideNextHUD) and the "Ringtone"
// volume to put back (savedRingtoneVolume) are kept. Whenever an alarm
// rings, currentAlarm holds a record.
#pragma once

#include <objc/objc.h>

#include <optional>

namespace mb {

// An alarm's notification fired: its record, loaded for `alarmId` through
// +[MBAlarmCurrent sharedInstance:], becomes currentAlarm, whatever the
// master switch says.
void loadCurrentAlarm(id alarmId);
// The same for an alarm whose record the settings file could not take: it
// rings with the record it would have been given.
void loadDefaultAlarm(id alarmId);

// The master switch is on for that notification: the ringing begins (or
// goes on) and the next volume indicator is skipped.
void beginRinging();

// An "Alarm" sound started while the alarm rings, with the "Ringtone" volume
// as it was read then: the next volume indicator is skipped, the volume is
// kept to be put back, and the sound plays at the volume that this answers,
// currentAlarm's.
float alarmSoundStarted(float ringtoneVolume);

// An alert item went away with the master switch on: the ringing ends and
// the next volume indicator is skipped. Answers false, changing nothing,
// when no alarm was ringing.
bool endRinging();

// The volume indicator is about to come up: answers whether it is to be
// skipped, which uses the skip up.
bool consumeIndicatorSkip();

// Whether an alarm rings.
bool alarmRinging();
// The record of the alarm whose notification fired last, or nil before the
// first.
id currentAlarm();
// The "Ringtone" volume read when the last "Alarm" sound started; none
// before the first since the process started.
std::optional<float> savedRingtoneVolume();

// Whether the assistant's view is on screen; hidden when the process has
// no assistant.
bool assistantViewVisible();

}  // namespace mb

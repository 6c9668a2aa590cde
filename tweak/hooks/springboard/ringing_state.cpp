/*
 * Keeps the shell's ringing state in one file-local record that only the functions here read or
 * write. A record must be loaded before beginRinging, which asserts it, and beginRinging must come
 * before alarmSoundStarted, which asserts the ringing. hideNextHUD is raised by three steps and
 * lowered only by consumeIndicatorSkip.
 */
#include "hooks/springboard/ringing_state.h"

#include "hooks/host_classes.h"
#include "records/MBAlarm.h"

#include <objc/handles.h>
#include <objc/message.h>

#include <cassert>

namespace mb {

namespace {

struct RingingState {
    BOOL alarmRinging = NO;
    // Raises don't add up: one skip however often it was raised.
    BOOL hideNextHUD = NO;
    std::optional<float> savedRingtoneVolume;
    objc::Strong<objc_object> currentAlarm;
};

constinit RingingState state;

}  // namespace

void loadCurrentAlarm(id alarmId) {
    state.currentAlarm = msg(MBAlarmCurrentClass(), "sharedInstance:"_sel, alarmId);
}

void loadDefaultAlarm(id alarmId) {
    // adopt takes over the +1 reference from alloc and initWithDefaultValues, so the record is
    // owned once and is released when the next load replaces it.
    state.currentAlarm = objc::adopt(msg(msg(MBAlarmCurrentClass(), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(state.currentAlarm, "setAlarmId:"_sel, alarmId);
}

void beginRinging() {
    assert(state.currentAlarm && "the record is loaded before the ringing begins");
    state.alarmRinging = YES;
    state.hideNextHUD = YES;
}

float alarmSoundStarted(float ringtoneVolume) {
    assert(state.alarmRinging && "only an alarm's sound takes its volume");
    state.hideNextHUD = YES;
    state.savedRingtoneVolume = ringtoneVolume;
    return msg<float>(state.currentAlarm, "volume"_sel);
}

bool endRinging() {
    // Without this guard, an alert item going away while no alarm rings would raise a skip and
    // hide the next volume indicator the user asks for.
    if (!state.alarmRinging) return false;
    state.alarmRinging = NO;
    state.hideNextHUD = YES;
    return true;
}

bool consumeIndicatorSkip() {
    if (!state.hideNextHUD) return false;
    state.hideNextHUD = NO;
    return true;
}

bool alarmRinging() {
    return state.alarmRinging;
}

id currentAlarm() {
    return state.currentAlarm;
}

std::optional<float> savedRingtoneVolume() {
    return state.savedRingtoneVolume;
}

bool assistantViewVisible() {
    return msg<BOOL>(SBAssistantControllerClass(), "isAssistantViewVisible:"_sel, NSInteger{1});
}

}  // namespace mb

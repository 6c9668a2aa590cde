#include "hooks/clock/editor_controls.h"

#include "records/MBAlarm.h"

#include <objc/message.h>

namespace mb {

constinit objc::Strong<objc_object> volumeSlider;
constinit objc::Strong<objc_object> vibrateRingSwitch;
constinit objc::Strong<objc_object> vibrateSilentSwitch;
constinit bool massEditorSaving = false;

objc::Strong<objc_object> recordFromControls(id alarmId) {
    auto record = objc::adopt(msg(msg(MBAlarmClass(), "alloc"_sel), "init"_sel));
    msg<void>(record, "setAlarmId:"_sel, alarmId);
    msg<void>(record, "setVolume:"_sel, msg<float>(volumeSlider, "value"_sel));
    msg<void>(record, "setVibrateRing:"_sel, msg<BOOL>(vibrateRingSwitch, "isOn"_sel));
    msg<void>(record, "setVibrateSilent:"_sel, msg<BOOL>(vibrateSilentSwitch, "isOn"_sel));
    return record;
}

}  // namespace mb

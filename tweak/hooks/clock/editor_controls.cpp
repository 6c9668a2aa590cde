/*
 * Holds one set of editor controls for the whole process. prepareControls makes them once and
 * reseeds them for each new editor from that alarm's stored record. recordFromControls reads their
 * values back into a fresh MBAlarm, and MassEditorSave raises a flag for as long as it is in
 * scope.
 */
#include "hooks/clock/editor_controls.h"

#include "records/MBAlarm.h"
#include "settings/settings_store.h"

#include <objc/message.h>

namespace mb {

namespace {

struct EditorControls {
    objc::Strong<objc_object> volumeSlider;
    objc::Strong<objc_object> vibrateRingSwitch;
    objc::Strong<objc_object> vibrateSilentSwitch;
    // The stored record of the alarm handed to the latest editor, or nil.
    objc::Strong<objc_object> editedAlarm;
    bool massEditorSaving = false;
};

constinit EditorControls controls;

objc::Strong<objc_object> made(const char* className) {
    return objc::adopt(msg(msg(objc_getClass(className), "alloc"_sel), "init"_sel));
}

}  // namespace

void prepareControls(id alarmId) {
    // This is replaced on every call, so a nil alarmId or a missing record also clears the
    // previous editor's record.
    controls.editedAlarm = objc::adopt(alarmId ? MorrowbellGetAlarm(alarmId) : nil);
    // Each control is made only once; later editors get the same objects, which keep their old
    // values until the reseeding below.
    if (!controls.volumeSlider) controls.volumeSlider = made("UISlider");
    if (!controls.vibrateRingSwitch) controls.vibrateRingSwitch = made("UISwitch");
    if (!controls.vibrateSilentSwitch) controls.vibrateSilentSwitch = made("UISwitch");

    id record = controls.editedAlarm;
    // Without a record the slider is set to full volume 1.0 and both switches are turned on.
    msg<void>(controls.volumeSlider, "setValue:"_sel, record ? msg<float>(record, "volume"_sel) : 1.0f);
    msg<void>(controls.vibrateRingSwitch, "setOn:"_sel, record ? msg<BOOL>(record, "vibrateRing"_sel) : YES);
    msg<void>(controls.vibrateSilentSwitch, "setOn:"_sel, record ? msg<BOOL>(record, "vibrateSilent"_sel) : YES);
}

id volumeSlider() {
    return controls.volumeSlider;
}

id vibrateRingSwitch() {
    return controls.vibrateRingSwitch;
}

id vibrateSilentSwitch() {
    return controls.vibrateSilentSwitch;
}

objc::Strong<objc_object> recordFromControls(id alarmId) {
    // A new record is made on each call, with the values the controls hold at the moment of the
    // call.
    auto record = objc::adopt(msg(msg(MBAlarmClass(), "alloc"_sel), "init"_sel));
    msg<void>(record, "setAlarmId:"_sel, alarmId);
    msg<void>(record, "setVolume:"_sel, msg<float>(controls.volumeSlider, "value"_sel));
    msg<void>(record, "setVibrateRing:"_sel, msg<BOOL>(controls.vibrateRingSwitch, "isOn"_sel));
    msg<void>(record, "setVibrateSilent:"_sel, msg<BOOL>(controls.vibrateSilentSwitch, "isOn"_sel));
    return record;
}

MassEditorSave::MassEditorSave() {
    // The flag is a plain bool, so it is lowered by whichever MassEditorSave is destroyed first.
    controls.massEditorSaving = true;
}

MassEditorSave::~MassEditorSave() {
    controls.massEditorSaving = false;
}

bool massEditorSaving() {
    return controls.massEditorSaving;
}

}  // namespace mb

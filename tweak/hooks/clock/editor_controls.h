// The alarm editor's controls, made by the first editor of the process and
// shared by every editor after it, with the stored record that seeded them
// last; and the Done of a mass editor, which the mass update takes over.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

// An editor is made for the alarm `alarmId` (nil for one without): its
// stored record, if any, becomes editedAlarm; the controls are made on
// first use and seeded from the record, or with 1.0, on and on without one.
void prepareControls(id alarmId);

// The controls; nil before the first editor of the process.
id volumeSlider();
id vibrateRingSwitch();
id vibrateSilentSwitch();

// A new record for an alarm with the controls' values, owned by the caller.
objc::Strong<objc_object> recordFromControls(id alarmId);

// Held while an editor's Done in mass edit has the Clock save the edited
// alarm: the one save that the mass update takes over.
class MassEditorSave {
public:
    MassEditorSave();
    ~MassEditorSave();
    MassEditorSave(const MassEditorSave&) = delete;
    MassEditorSave& operator=(const MassEditorSave&) = delete;
};

// Whether a MassEditorSave is held.
bool massEditorSaving();

}  // namespace mb

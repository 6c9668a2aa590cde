// The alarm editor's controls, made by the first editor of the process and
// shared by every editor after it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

extern constinit objc::Strong<objc_object> volumeSlider;
extern constinit objc::Strong<objc_object> vibrateRingSwitch;
extern constinit objc::Strong<objc_object> vibrateSilentSwitch;

// Raised while an editor's Done in mass edit has the Clock save the edited
// alarm: the one save that the mass update takes over.
extern constinit bool massEditorSaving;

// A new record for an alarm with the controls' values, owned by the caller.
objc::Strong<objc_object> recordFromControls(id alarmId);

}  // namespace mb

// The Clock's alarm editor: a volume slider and two vibration switches for
// the alarm's record, seeded when an editor is made and stored at Done.
#include "MB2AccentColor.h"
#include "exports.h"
#include "hooks/clock/EditAlarmViewController+Ads.h"
#include "hooks/clock/alarm_selection.h"
#include "hooks/clock/editor_alarm.h"
#include "hooks/clock/editor_controls.h"
#include "hooks/host_classes.h"
#include "installer/hook_row.h"
#include "settings/default_record.h"
#include "settings/prefs.h"
#include "settings/settings_store.h"

#include <Foundation/NSLog.h>
#include <objc/message.h>
#include <objc/runtime.h>

// The navigation bar tint in force when the latest editor loaded its view.
extern "C" MB_EXPORT constinit objc::Strong<objc_object> oldColor;
constinit objc::Strong<objc_object> oldColor;
// Exported beside it for the switches' tint; nothing in the library sets it.
extern "C" MB_EXPORT constinit objc::Strong<objc_object> oldSwitchColor;
constinit objc::Strong<objc_object> oldSwitchColor;

namespace mb {

namespace {

id navigationBarAppearance() {
    return msg(objc_getClass("UINavigationBar"), "appearance"_sel);
}

void declareActionSheetDelegate(id editor) {
    Protocol* protocol = objc_allocateProtocol("UIActionSheetDelegate");
    if (protocol) objc_registerProtocol(protocol);
    else protocol = objc_getProtocol("UIActionSheetDelegate");
    if (!class_addProtocol(msg<Class>(editor, "class"_sel), protocol))
        NSLog("Morrowbell 2: UIActionSheetDelegate not added to EditAlarmViewController");
}

}  // namespace

MB_HOOK(EditAlarmViewController, initWithAlarm, "initWithAlarm:", id, (id self, SEL _cmd, id alarm)) {
    ReloadPrefs();
    declareActionSheetDelegate(self);
    id alarmId = msg(alarm, "alarmId"_sel);
    storeDefaultRecordIfMissing(alarmId);
    prepareControls(alarmId);
    return Orig_EditAlarmViewController_initWithAlarm(self, _cmd, alarm);
}

MB_HOOK(EditAlarmViewController, doneButtonClicked, "_doneButtonClicked:", void, (id self, SEL _cmd, id sender)) {
    id alarm = clockAlarmOf(self);
    if (editsInMass(self)) {
        MassEditorSave saving;
        Orig_EditAlarmViewController_doneButtonClicked(self, _cmd, sender);
        return;
    }
    // The values as they stand at the tap; stored after the Clock's own save
    // so that they replace whatever that save wrote for the alarm, and only
    // while the Clock still holds the alarm (it may have been removed while
    // the editor was open).
    objc::Strong<objc_object> alarmId = msg(alarm, "alarmId"_sel);
    objc::Strong<objc_object> record = recordFromControls(alarmId);
    Orig_EditAlarmViewController_doneButtonClicked(self, _cmd, sender);
    id store = msg(AlarmManagerClass(), "sharedManager"_sel);
    if (msg(store, "alarmWithId:"_sel, alarmId.get())) MorrowbellSetAlarm(record);
}

MB_HOOK(EditAlarmViewController, viewDidLoad, "viewDidLoad", void, (id self, SEL _cmd)) {
    Orig_EditAlarmViewController_viewDidLoad(self, _cmd);
    requestEditorInterstitial(self);
    if (!editsInMass(self)) return;
    msg<void>(msg(msg(self, "view"_sel), "timePicker"_sel), "setUserInteractionEnabled:"_sel, NO);
    msg<void>(msg(msg(self, "view"_sel), "timePicker"_sel), "setBackgroundColor:"_sel, MB2FaintRedColor());
}

MB_HOOK(EditAlarmViewController, loadView, "loadView", void, (id self, SEL _cmd)) {
    id appearance = navigationBarAppearance();
    oldColor = msg(appearance, "tintColor"_sel);
    msg<void>(appearance, "setTintColor:"_sel, MB2AccentColor());
    Orig_EditAlarmViewController_loadView(self, _cmd);
}

MB_HOOK(EditAlarmViewController, viewWillDisappear, "viewWillDisappear:", void, (id self, SEL _cmd, BOOL animated)) {
    msg<void>(navigationBarAppearance(), "setTintColor:"_sel, oldColor.get());
    Orig_EditAlarmViewController_viewWillDisappear(self, _cmd, animated);
}

}  // namespace mb

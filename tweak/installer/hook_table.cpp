// The index of everything the library changes in its hosts, in the order it
// is installed. Each row is declared once, beside its body, and named here
// by its kind, its class and its selector's words (installer/hook_row.h):
// ADD for a method the library adds to the class, REPLACE for one whose
// implementation it replaces, REPLACE_CLASS_METHOD for a class method. A
// row named here that no body declares, or declares as another kind, fails
// the library's link.
//
// To add a hook: write its body in the file of its class under hooks/ with
// MB_HOOK (MB_CLASS_HOOK for a class method), or for an added method the
// function followed by MB_ADD; then give its row its place below.
#include "installer/hook_table.h"

#include "installer/hook_row.h"

#include <Foundation/NSLog.h>
#include <objc/message.h>
#include <objc/runtime.h>

#define MB_HOOK_TABLE(ADD, REPLACE, REPLACE_CLASS_METHOD)                                         \
    ADD(Alarm, alarmId)                                                                           \
    ADD(Alarm, setAlarmId)                                                                        \
    ADD(Alarm, notification)                                                                      \
    REPLACE(UNLocalNotificationClient, fireNotification)                                          \
    REPLACE(SBHUDController, createUI)                                                            \
    REPLACE(BBBulletin, unlockActionLabel)                                                        \
    REPLACE(BBBulletin, fullUnlockActionLabel)                                                    \
    REPLACE(BBBulletin, unlockActionLabelOverride)                                                \
    REPLACE(SBSoundController, soundDidStartPlaying)                                              \
    REPLACE(SBAlertItemsController, deactivateAlertItem)                                          \
    REPLACE(SBAlertItemsController, deactivateAlertItem_reason)                                   \
    REPLACE(SBAlertItemsController, deactivateAlertItem_reason_animated)                          \
    REPLACE(EditAlarmViewController, viewDidLoad)                                                 \
    ADD(EditAlarmViewController, createAndLoadInterstitial)                                       \
    ADD(EditAlarmViewController, interstitial_didFailToReceiveAdWithError)                        \
    ADD(EditAlarmViewController, repeatAdRequest)                                                 \
    ADD(EditAlarmViewController, interstitialDidReceiveAd)                                        \
    REPLACE(EditAlarmViewController, loadView)                                                    \
    REPLACE(EditAlarmViewController, viewWillDisappear)                                           \
    REPLACE(EditAlarmViewController, initWithAlarm)                                               \
    REPLACE(EditAlarmViewController, doneButtonClicked)                                           \
    ADD(EditAlarmViewController, dismiss)                                                         \
    REPLACE(EditAlarmViewController, numberOfSectionsInTableView)                                 \
    REPLACE(EditAlarmViewController, tableView_numberOfRowsInSection)                             \
    REPLACE(EditAlarmViewController, tableView_cellForRowAtIndexPath)                             \
    REPLACE(EditAlarmViewController, tableView_didSelectRowAtIndexPath)                           \
    REPLACE(AlarmManager, addAlarm_active)                                                        \
    REPLACE(AlarmManager, updateAlarm_active)                                                     \
    REPLACE(AlarmManager, removeAlarm)                                                            \
    REPLACE_CLASS_METHOD(SBSoundPreferences, shouldVibrateForCurrentRingerStateWithAudioCategory) \
    REPLACE(AlarmViewController, viewDidLoad)                                                     \
    REPLACE(AlarmViewController, viewWillAppear)                                                  \
    ADD(AlarmViewController, adView_didFailToReceiveAdWithError)                                  \
    ADD(AlarmViewController, adViewDidReceiveAd)                                                  \
    ADD(AlarmViewController, repeatAdRequest)                                                     \
    REPLACE(AlarmViewController, viewWillDisappear)                                               \
    ADD(AlarmViewController, applicationDidEnterForeground)                                       \
    ADD(AlarmViewController, applicationWillTerminate)                                            \
    REPLACE(AlarmViewController, tableView_cellForRowAtIndexPath)                                 \
    ADD(AlarmViewController, handleTap)                                                           \
    REPLACE(AlarmViewController, setEditing_animated)                                             \
    ADD(AlarmViewController, selectAll)                                                           \
    ADD(AlarmViewController, editAll)                                                             \
    ADD(AlarmViewController, alertView_clickedButtonAtIndex)                                      \
    ADD(AlarmViewController, removeAll)                                                           \
    REPLACE(AlarmViewController, editButtonItem)                                                  \
    REPLACE(AlarmViewController, tableView_canEditRowAtIndexPath)                                 \
    REPLACE(AlarmViewController, tableView_shouldHighlightRowAtIndexPath)                         \
    REPLACE(AlarmViewController, init)                                                            \
    ADD(AlarmViewController, alarmToggleButtonPressed)                                            \
    ADD(AlarmViewController, dismiss)

namespace mb {

namespace hook_rows {
#define MB_DECLARE_ADD(cls, name) extern const HookRow add_##cls##_##name;
#define MB_DECLARE_REPLACE(cls, name) extern const HookRow replace_##cls##_##name;
#define MB_DECLARE_REPLACE_CLASS_METHOD(cls, name) extern const HookRow replace_class_method_##cls##_##name;
MB_HOOK_TABLE(MB_DECLARE_ADD, MB_DECLARE_REPLACE, MB_DECLARE_REPLACE_CLASS_METHOD)
}  // namespace hook_rows

namespace {

#define MB_ADD_ROW(cls, name) &hook_rows::add_##cls##_##name,
#define MB_REPLACE_ROW(cls, name) &hook_rows::replace_##cls##_##name,
#define MB_REPLACE_CLASS_METHOD_ROW(cls, name) &hook_rows::replace_class_method_##cls##_##name,
constinit const HookRow* const table[] = {MB_HOOK_TABLE(MB_ADD_ROW, MB_REPLACE_ROW, MB_REPLACE_CLASS_METHOD_ROW)};

}  // namespace

// A row that the host's method refuses (its signature differs from the
// hook's) is skipped with a warning, in the hooking platform's words, so
// that one changed host method never takes the host down at load.
void installHookTable() {
    for (const HookRow* row : table) {
        Class cls = objc_getClass(row->className);
        if (!cls) continue;
        if (row->target == Target::ClassMethod) cls = object_getClass(cls);
        try {
            row->install(cls, sel_registerName(row->selector));
        } catch (const objc::Exception& refused) {
            NSLog("MS:Warning: %s", refused.what());
        }
    }
}

}  // namespace mb

#include "installer/hook_table.h"

#include "hooks/clock/AlarmViewController+Ads.h"
#include "hooks/clock/AlarmViewController+Removal.h"
#include "hooks/clock/AlarmViewController+Selection.h"
#include "hooks/clock/AlarmViewController+ToggleAll.h"
#include "hooks/clock/AlarmViewController.h"
#include "hooks/clock/EditAlarmViewController+Ads.h"
#include "hooks/clock/EditAlarmViewController+Table.h"
#include "hooks/clock/EditAlarmViewController.h"
#include "hooks/clock/dismiss.h"
#include "hooks/model/Alarm.h"
#include "hooks/model/AlarmManager.h"
#include "hooks/springboard/BBBulletin.h"
#include "hooks/springboard/SBAlertItemsController.h"
#include "hooks/springboard/SBHUDController.h"
#include "hooks/springboard/SBSoundController.h"
#include "hooks/springboard/SBSoundPreferences.h"
#include "hooks/springboard/UNLocalNotificationClient.h"

#include <Foundation/NSLog.h>

namespace mb {

namespace {

using enum Target;

constinit const HookRow table[] = {
    add<&Alarm_alarmId>("Alarm", "alarmId", "@@:"),
    add<&Alarm_setAlarmId>("Alarm", "setAlarmId:", "v@:@"),
    add<&Alarm_notification>("Alarm", "notification", "@@:"),
    replace<&Hook_UNLocalNotificationClient_fireNotification, &Orig_UNLocalNotificationClient_fireNotification>("UNLocalNotificationClient", "_fireNotification:"),
    replace<&Hook_SBHUDController_createUI, &Orig_SBHUDController_createUI>("SBHUDController", "_createUI"),
    replace<&Hook_BBBulletin_unlockActionLabel, &Orig_BBBulletin_unlockActionLabel>("BBBulletin", "unlockActionLabel"),
    replace<&Hook_BBBulletin_fullUnlockActionLabel, &Orig_BBBulletin_fullUnlockActionLabel>("BBBulletin", "fullUnlockActionLabel"),
    replace<&Hook_BBBulletin_unlockActionLabelOverride, &Orig_BBBulletin_unlockActionLabelOverride>("BBBulletin", "unlockActionLabelOverride"),
    replace<&Hook_SBSoundController_soundDidStartPlaying, &Orig_SBSoundController_soundDidStartPlaying>("SBSoundController", "_soundDidStartPlaying:"),
    replace<&Hook_SBAlertItemsController_deactivateAlertItem, &Orig_SBAlertItemsController_deactivateAlertItem>("SBAlertItemsController", "deactivateAlertItem:"),
    replace<&Hook_SBAlertItemsController_deactivateAlertItem_reason, &Orig_SBAlertItemsController_deactivateAlertItem_reason>("SBAlertItemsController", "deactivateAlertItem:reason:"),
    replace<&Hook_SBAlertItemsController_deactivateAlertItem_reason_animated, &Orig_SBAlertItemsController_deactivateAlertItem_reason_animated>("SBAlertItemsController", "deactivateAlertItem:reason:animated:"),
    replace<&Hook_EditAlarmViewController_viewDidLoad, &Orig_EditAlarmViewController_viewDidLoad>("EditAlarmViewController", "viewDidLoad"),
    add<&EditAlarmViewController_createAndLoadInterstitial>("EditAlarmViewController", "createAndLoadInterstitial", "@@:"),
    add<&EditorInterstitialFailed>("EditAlarmViewController", "interstitial:didFailToReceiveAdWithError:", "v@:@@"),
    add<&EditAlarmViewController_repeatAdRequest>("EditAlarmViewController", "repeatAdRequest", "v@:"),
    add<&EditorInterstitialReceived>("EditAlarmViewController", "interstitialDidReceiveAd:", "v@:@"),
    replace<&Hook_EditAlarmViewController_loadView, &Orig_EditAlarmViewController_loadView>("EditAlarmViewController", "loadView"),
    replace<&Hook_EditAlarmViewController_viewWillDisappear, &Orig_EditAlarmViewController_viewWillDisappear>("EditAlarmViewController", "viewWillDisappear:"),
    replace<&Hook_EditAlarmViewController_initWithAlarm, &Orig_EditAlarmViewController_initWithAlarm>("EditAlarmViewController", "initWithAlarm:"),
    replace<&Hook_EditAlarmViewController_doneButtonClicked, &Orig_EditAlarmViewController_doneButtonClicked>("EditAlarmViewController", "_doneButtonClicked:"),
    add<&dismissWithoutButton>("EditAlarmViewController", "dismiss:", "v@:@"),
    replace<&Hook_EditAlarmViewController_numberOfSectionsInTableView, &Orig_EditAlarmViewController_numberOfSectionsInTableView>("EditAlarmViewController", "numberOfSectionsInTableView:"),
    replace<&Hook_EditAlarmViewController_tableView_numberOfRowsInSection, &Orig_EditAlarmViewController_tableView_numberOfRowsInSection>("EditAlarmViewController", "tableView:numberOfRowsInSection:"),
    replace<&Hook_EditAlarmViewController_tableView_cellForRowAtIndexPath, &Orig_EditAlarmViewController_tableView_cellForRowAtIndexPath>("EditAlarmViewController", "tableView:cellForRowAtIndexPath:"),
    replace<&Hook_EditAlarmViewController_tableView_didSelectRowAtIndexPath, &Orig_EditAlarmViewController_tableView_didSelectRowAtIndexPath>("EditAlarmViewController", "tableView:didSelectRowAtIndexPath:"),
    replace<&Hook_AlarmManager_addAlarm_active, &Orig_AlarmManager_addAlarm_active>("AlarmManager", "addAlarm:active:"),
    replace<&Hook_AlarmManager_updateAlarm_active, &Orig_AlarmManager_updateAlarm_active>("AlarmManager", "updateAlarm:active:"),
    replace<&Hook_AlarmManager_removeAlarm, &Orig_AlarmManager_removeAlarm>("AlarmManager", "removeAlarm:"),
    replace<&Hook_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory, &Orig_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory>("SBSoundPreferences", "shouldVibrateForCurrentRingerStateWithAudioCategory:", ClassMethod),
    replace<&Hook_AlarmViewController_viewDidLoad, &Orig_AlarmViewController_viewDidLoad>("AlarmViewController", "viewDidLoad"),
    replace<&Hook_AlarmViewController_viewWillAppear, &Orig_AlarmViewController_viewWillAppear>("AlarmViewController", "viewWillAppear:"),
    add<&AlarmListBannerFailed>("AlarmViewController", "adView:didFailToReceiveAdWithError:", "v@:@@"),
    add<&AlarmListBannerReceived>("AlarmViewController", "adViewDidReceiveAd:", "v@:@"),
    add<&AlarmViewController_repeatAdRequest>("AlarmViewController", "repeatAdRequest", "v@:"),
    replace<&Hook_AlarmViewController_viewWillDisappear, &Orig_AlarmViewController_viewWillDisappear>("AlarmViewController", "viewWillDisappear:"),
    add<&AlarmViewController_applicationDidEnterForeground>("AlarmViewController", "applicationDidEnterForeground", "v@:"),
    add<&AlarmViewController_applicationWillTerminate>("AlarmViewController", "applicationWillTerminate", "v@:"),
    replace<&Hook_AlarmViewController_tableView_cellForRowAtIndexPath, &Orig_AlarmViewController_tableView_cellForRowAtIndexPath>("AlarmViewController", "tableView:cellForRowAtIndexPath:"),
    add<&AlarmViewController_handleTap>("AlarmViewController", "handleTap:", "v@:@"),
    replace<&Hook_AlarmViewController_setEditing_animated, &Orig_AlarmViewController_setEditing_animated>("AlarmViewController", "setEditing:animated:"),
    add<&AlarmViewController_selectAll>("AlarmViewController", "selectAll", "v@:"),
    add<&AlarmViewController_editAll>("AlarmViewController", "editAll", "v@:"),
    add<&AlarmViewController_alertView_clickedButtonAtIndex>("AlarmViewController", "alertView:clickedButtonAtIndex:", "v@:@q"),
    add<&AlarmViewController_removeAll>("AlarmViewController", "removeAll", "v@:"),
    replace<&Hook_AlarmViewController_editButtonItem, &Orig_AlarmViewController_editButtonItem>("AlarmViewController", "editButtonItem"),
    replace<&Hook_AlarmViewController_tableView_canEditRowAtIndexPath, &Orig_AlarmViewController_tableView_canEditRowAtIndexPath>("AlarmViewController", "tableView:canEditRowAtIndexPath:"),
    replace<&Hook_AlarmViewController_tableView_shouldHighlightRowAtIndexPath, &Orig_AlarmViewController_tableView_shouldHighlightRowAtIndexPath>("AlarmViewController", "tableView:shouldHighlightRowAtIndexPath:"),
    replace<&Hook_AlarmViewController_init, &Orig_AlarmViewController_init>("AlarmViewController", "init"),
    add<&AlarmViewController_alarmToggleButtonPressed>("AlarmViewController", "alarmToggleButtonPressed", "v@:"),
    add<&dismissWithoutButton>("AlarmViewController", "dismiss:", "v@:@"),
};

}  // namespace

// A row that the host's method refuses (its signature differs from the
// hook's) is skipped with a warning, in the hooking platform's words, so
// that one changed host method never takes the host down at load.
void installHookTable() {
    for (const HookRow& row : table) {
        Class cls = objc_getClass(row.className);
        if (!cls) continue;
        if (row.target == ClassMethod) cls = object_getClass(cls);
        try {
            row.install(cls, sel_registerName(row.selector), row.types);
        } catch (const objc::Exception& refused) {
            NSLog("MS:Warning: %s", refused.what());
        }
    }
}

}  // namespace mb

#include "installer/hook_table.h"

#include "hooks/model/Alarm.h"
#include "hooks/model/AlarmManager.h"
#include "hooks/springboard/BBBulletin.h"
#include "hooks/springboard/SBAlertItemsController.h"
#include "hooks/springboard/SBHUDController.h"
#include "hooks/springboard/SBSoundController.h"
#include "hooks/springboard/SBSoundPreferences.h"
#include "hooks/springboard/UNLocalNotificationClient.h"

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
    replace<&Hook_AlarmManager_addAlarm_active, &Orig_AlarmManager_addAlarm_active>("AlarmManager", "addAlarm:active:"),
    replace<&Hook_AlarmManager_updateAlarm_active, &Orig_AlarmManager_updateAlarm_active>("AlarmManager", "updateAlarm:active:"),
    replace<&Hook_AlarmManager_removeAlarm, &Orig_AlarmManager_removeAlarm>("AlarmManager", "removeAlarm:"),
    replace<&Hook_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory, &Orig_SBSoundPreferences_shouldVibrateForCurrentRingerStateWithAudioCategory>("SBSoundPreferences", "shouldVibrateForCurrentRingerStateWithAudioCategory:", ClassMethod),
};

}  // namespace

void installHookTable() {
    for (const HookRow& row : table) {
        Class cls = objc_getClass(row.className);
        if (!cls) continue;
        if (row.target == ClassMethod) cls = object_getClass(cls);
        row.install(cls, sel_registerName(row.selector), row.types);
    }
}

}  // namespace mb

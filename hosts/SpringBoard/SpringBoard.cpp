/*
 * Registers every class of the shell in one call.
 */
#include "SpringBoard.h"

#include "BBBulletin.h"
#include "SBAlarmAlertItem.h"
#include "SBAlertItem.h"
#include "SBAlertItemsController.h"
#include "SBAssistantController.h"
#include "SBBulletinBannerController.h"
#include "SBHUDController.h"
#include "SBMediaController.h"
#include "SBSound.h"
#include "SBSoundController.h"
#include "SBSoundPreferences.h"
#include "UNLocalNotificationClient.h"

void SpringBoardRegisterClasses() {
    using namespace SpringBoard;
    // SBAlertItem is registered before SBAlarmAlertItem, which names it as its superclass.
    registerUNLocalNotificationClient();
    registerSBAlertItem();
    registerSBAlarmAlertItem();
    registerSBAlertItemsController();
    registerBBBulletin();
    registerSBBulletinBannerController();
    registerSBSound();
    registerSBSoundController();
    registerSBSoundPreferences();
    registerSBMediaController();
    registerSBAssistantController();
    registerSBHUDController();
}

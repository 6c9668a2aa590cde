/*
 * Registers PrefsListController by calling cls(), whose first call does the registration.
 */
#include "Settings.h"

#include "PrefsListController.h"

void SettingsRegisterClasses() {
    PrefsListController::cls();
}

// MB2ListItemsController: the choices page of a setting with a list of
// choices, in the settings pages' colours: the accent on the bar, on the
// whole key window while it is shown and on every row's title, and a
// localized title label.
#pragma once

#include <Preferences/PSListItemsController.h>
#include <UIKit/UIWindow.h>

struct MB2ListItemsController : PSListItemsController {
    UIWindow* settingsView = nullptr;  // the key window tinted at the last showing; the application owns it
};

Class MB2ListItemsControllerClass();

// PSListItemsController: the page of a PSLinkListCell's choices. Each of
// its specifier's values is a row titled from the titleDictionary, the
// current value checked; a tap stores the chosen value through the
// specifier and goes back.
#pragma once

#include <Preferences/PSListController.h>

struct PSListItemsController : PSListController {
    static Class cls();
};

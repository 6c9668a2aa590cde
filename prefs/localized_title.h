// The settings pages' title: the localized text in an accent-coloured label
// that the navigation item shows as its title view.
#pragma once

#include <objc/objc.h>

struct NSString;

namespace MB2Prefs {

// Makes the label at the first call and reuses it afterwards.
void showLocalizedTitle(id page, NSString* key);

}  // namespace MB2Prefs

// SBHUDController: the volume indicator. The shell builds one (_createUI)
// whenever a volume changes on screen: a category's volume set through
// AVSystemController, or a playing player's volume.
#pragma once

#include <objc/objc.h>

struct SBHUDController : objc_object {
    int indicatorsBuilt = 0;
};

namespace SpringBoard {
Class registerSBHUDController();
}

// The Clock's bulletins carry the product's name as their unlock action
// while an alarm rings.
#pragma once

#include "hooks/implementation.h"

#include <objc/objc.h>

namespace mb {

extern constinit Implementation<id(id, SEL)> Orig_BBBulletin_unlockActionLabel;
extern constinit Implementation<id(id, SEL)> Orig_BBBulletin_fullUnlockActionLabel;
extern constinit Implementation<id(id, SEL)> Orig_BBBulletin_unlockActionLabelOverride;

id Hook_BBBulletin_unlockActionLabel(id self, SEL _cmd);
id Hook_BBBulletin_fullUnlockActionLabel(id self, SEL _cmd);
id Hook_BBBulletin_unlockActionLabelOverride(id self, SEL _cmd);

}  // namespace mb

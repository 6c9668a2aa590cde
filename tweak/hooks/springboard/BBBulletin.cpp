// The Clock's bulletins carry the product's name as their unlock action
// while an alarm rings.
#include "hooks/springboard/ringing_state.h"
#include "installer/hook_row.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

namespace {

// Shared by the three label hooks. It reloads the preferences, then returns the product name only
// for bulletins of the Clock's section while alarmRinging holds. Any other bulletin gets the saved
// original implementation passed in as orig, called with the same selector.
id labelFor(id bulletin, SEL sel, id (*orig)(id, SEL)) {
    ReloadPrefs();
    if (NSStringEquals(msg(bulletin, "sectionID"_sel), "com.apple.mobiletimer") && alarmRinging())
        return "Morrowbell 2"_ns;
    return orig(bulletin, sel);
}

}  // namespace

// Each hook passes its own saved original, so the fallback gives that method's own label.
MB_HOOK(BBBulletin, unlockActionLabel, "unlockActionLabel", id, (id self, SEL _cmd)) {
    return labelFor(self, _cmd, Orig_BBBulletin_unlockActionLabel);
}

MB_HOOK(BBBulletin, fullUnlockActionLabel, "fullUnlockActionLabel", id, (id self, SEL _cmd)) {
    return labelFor(self, _cmd, Orig_BBBulletin_fullUnlockActionLabel);
}

MB_HOOK(BBBulletin, unlockActionLabelOverride, "unlockActionLabelOverride", id, (id self, SEL _cmd)) {
    return labelFor(self, _cmd, Orig_BBBulletin_unlockActionLabelOverride);
}

}  // namespace mb

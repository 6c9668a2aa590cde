#include "hooks/springboard/BBBulletin.h"

#include "hooks/springboard/ringing_state.h"
#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

constinit Implementation<id(id, SEL)> Orig_BBBulletin_unlockActionLabel = nullptr;
constinit Implementation<id(id, SEL)> Orig_BBBulletin_fullUnlockActionLabel = nullptr;
constinit Implementation<id(id, SEL)> Orig_BBBulletin_unlockActionLabelOverride = nullptr;

namespace {

id labelFor(id bulletin, SEL sel, id (*orig)(id, SEL)) {
    ReloadPrefs();
    if (NSStringEquals(msg(bulletin, "sectionID"_sel), "com.apple.mobiletimer") && alarmRinging)
        return "Morrowbell 2"_ns;
    return orig(bulletin, sel);
}

}  // namespace

id Hook_BBBulletin_unlockActionLabel(id self, SEL _cmd) {
    return labelFor(self, _cmd, Orig_BBBulletin_unlockActionLabel);
}

id Hook_BBBulletin_fullUnlockActionLabel(id self, SEL _cmd) {
    return labelFor(self, _cmd, Orig_BBBulletin_fullUnlockActionLabel);
}

id Hook_BBBulletin_unlockActionLabelOverride(id self, SEL _cmd) {
    return labelFor(self, _cmd, Orig_BBBulletin_unlockActionLabelOverride);
}

}  // namespace mb

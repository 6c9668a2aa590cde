/*
 * Records each bulletin shown as four optional strings. They are read by message at that moment,
 * so a getter that has been replaced is seen, and later changes to the bulletin do not alter the
 * record.
 */
#include "SBBulletinBannerController.h"

#include "shared_instance.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>

namespace {

// A nil result becomes nullopt, which stays distinct from an empty string.
SpringBoard::Label label(id bulletin, SEL getter) {
    id text = msg(bulletin, getter);
    if (!text) return std::nullopt;
    return StdStringFromNSString(text);
}

void showBulletin(SBBulletinBannerController* self, SEL, id bulletin) {
    // A nil bulletin is not recorded.
    if (!bulletin) return;
    self->shown.push_back({
        label(bulletin, "sectionID"_sel),
        label(bulletin, "unlockActionLabel"_sel),
        label(bulletin, "fullUnlockActionLabel"_sel),
        label(bulletin, "unlockActionLabelOverride"_sel),
    });
}

}  // namespace

namespace SpringBoard {

Class registerSBBulletinBannerController() {
    return objc::ClassBuilder<SBBulletinBannerController>("SBBulletinBannerController", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<SBBulletinBannerController>)
        .method("showBulletin:", &showBulletin)
        .registerClass();
}

}  // namespace SpringBoard

/*
 * Builds the BBBulletin class at run time on NSObject. It has an init that fills in the shell's
 * default unlock labels, and a getter and setter for each of the five string fields, so other code
 * reaches them only by message. The class must be registered before anything sends it "new", as
 * UNLocalNotificationClient and Shell do.
 */
#include "BBBulletin.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// The shell's own labels; no override unless an app sets one.
BBBulletin* init(BBBulletin* self, SEL sel) {
    // msgSuper, starting from the class found by name, runs NSObject's init rather than this one,
    // so the call does not loop back here.
    self = static_cast<BBBulletin*>(msgSuper(objc_getClass("BBBulletin"), self, sel));
    if (!self) return nil;
    // The override label is left nil, and a banner records it as absent.
    self->unlockActionLabel = NSStringFromStd("view");
    self->fullUnlockActionLabel = NSStringFromStd("slide to view");
    return self;
}

}  // namespace

namespace SpringBoard {

Class registerBBBulletin() {
    return objc::ClassBuilder<BBBulletin>("BBBulletin", "NSObject")
        .method("init", &init)
        .property<&BBBulletin::sectionID>("sectionID", "setSectionID:")
        .property<&BBBulletin::message>("message", "setMessage:")
        .property<&BBBulletin::unlockActionLabel>("unlockActionLabel", "setUnlockActionLabel:")
        .property<&BBBulletin::fullUnlockActionLabel>("fullUnlockActionLabel", "setFullUnlockActionLabel:")
        .property<&BBBulletin::unlockActionLabelOverride>("unlockActionLabelOverride", "setUnlockActionLabelOverride:")
        .registerClass();
}

}  // namespace SpringBoard

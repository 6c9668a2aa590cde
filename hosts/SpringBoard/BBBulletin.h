// BBBulletin: one app's notice as the shell shows it, with the labels of the
// action that unlocks the phone to it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;

struct BBBulletin : objc_object {
    objc::Strong<NSString> sectionID;  // the app's bundle identifier
    objc::Strong<NSString> message;
    objc::Strong<NSString> unlockActionLabel;
    objc::Strong<NSString> fullUnlockActionLabel;
    objc::Strong<NSString> unlockActionLabelOverride;
};

namespace SpringBoard {
Class registerBBBulletin();
}

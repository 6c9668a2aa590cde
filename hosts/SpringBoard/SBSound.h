// SBSound: a sound the shell plays (an alarm's tone, a ringtone), with the
// audio category it plays in.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;

struct SBSound : objc_object {
    objc::Strong<NSString> name;
    objc::Strong<NSString> audioCategory;
};

// controllerAttributes key of the sound's audio category.
inline constexpr const char* AVController_AudioCategoryAttribute = "AVController_AudioCategoryAttribute";

namespace SpringBoard {
Class registerSBSound();
}

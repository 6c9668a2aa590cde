#include "installer/prefs_changed.h"

#include "settings/prefs.h"

#include <Foundation/NSString.h>

namespace mb {

constinit TerminateApplicationFunction terminateApplicationFn = nullptr;

void HandlePrefsChanged(CFNotificationCenterRef, void*, CFStringRef, const void*, CFDictionaryRef) {
    ReloadPrefs();
    if (terminateApplicationFn) terminateApplicationFn("com.apple.mobiletimer"_ns, 5, true, "Killed to Refresh UI."_ns);
}

}  // namespace mb

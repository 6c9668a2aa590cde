// What happens in every process that loaded the library when the settings
// pages announce a change.
#pragma once

#include <CoreFoundation/CFNotificationCenter.h>

namespace mb {

// BKSTerminateApplicationForReasonAndReportWithDescription.
using TerminateApplicationFunction = void (*)(NSString* bundleIdentifier, int reason, bool report,
                                              NSString* description);

// Found in BackBoardServices at start-up, or none.
extern constinit TerminateApplicationFunction terminateApplicationFn;

// Reloads the flags and asks the system to end the Clock app, which builds
// its screens from the new flags when it is next opened.
void HandlePrefsChanged(CFNotificationCenterRef center, void* observer, CFStringRef name, const void* object,
                        CFDictionaryRef userInfo);

}  // namespace mb

// What happens in every process that loaded the library when the settings
// pages announce a change.
#pragma once

#include <CoreFoundation/CFNotificationCenter.h>

namespace mb {

// Looks BKSTerminateApplicationForReasonAndReportWithDescription up in
// BackBoardServices, once, at start-up; without either, a settings change
// ends nothing.
void findTerminateApplication();

// Reloads the flags and asks the system to end the Clock app, which builds
// its screens from the new flags when it is next opened.
void HandlePrefsChanged(CFNotificationCenterRef center, void* observer, CFStringRef name, const void* object,
                        CFDictionaryRef userInfo);

}  // namespace mb

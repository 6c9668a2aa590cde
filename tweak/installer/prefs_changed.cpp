/*
 * Resolves one BackBoardServices function at start-up and keeps the pointer in a file-local slot.
 * HandlePrefsChanged reloads the flags first and then calls that function, so a change that
 * arrives before findTerminateApplication has run only reloads.
 */
#include "installer/prefs_changed.h"

#include "settings/prefs.h"

#include <Foundation/NSString.h>
#include <libsystem/dlfcn.h>

namespace mb {

namespace {

using TerminateApplicationFunction = void (*)(NSString* bundleIdentifier, int reason, bool report,
                                              NSString* description);

// Stays null when the framework fails to open or the symbol is absent, which HandlePrefsChanged
// checks before calling.
constinit TerminateApplicationFunction terminateApplicationFn = nullptr;

}  // namespace

void findTerminateApplication() {
    if (void* backBoard = libsystem::dlopen(
            "/System/Library/PrivateFrameworks/BackBoardServices.framework/BackBoardServices", RTLD_LAZY)) {
        terminateApplicationFn = reinterpret_cast<TerminateApplicationFunction>(
            libsystem::dlsym(backBoard, "BKSTerminateApplicationForReasonAndReportWithDescription"));
    }
}

void HandlePrefsChanged(CFNotificationCenterRef, void*, CFStringRef, const void*, CFDictionaryRef) {
    ReloadPrefs();
    if (terminateApplicationFn) terminateApplicationFn("com.apple.mobiletimer"_ns, 5, true, "Killed to Refresh UI."_ns);
}

}  // namespace mb

// Ending apps, as the system's app manager offers it to entitled clients.
// The framework is private: code finds it with dlopen and dlsym at its phone
// path, and a device without the file has none.
#pragma once

#include <CoreFoundation/CFBase.h>

#include <cstdint>

inline constexpr const char* BKSFrameworkPath =
    "/System/Library/PrivateFrameworks/BackBoardServices.framework/BackBoardServices";

extern "C" {

// Asks the device to end the app with `bundleIdentifier`. The request is
// not waited on and answers nothing.
void BKSTerminateApplicationForReasonAndReportWithDescription(CFStringRef bundleIdentifier, int32_t reason, bool report,
                                                              CFStringRef description);
}

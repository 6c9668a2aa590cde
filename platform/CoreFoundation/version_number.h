// Where kCFCoreFoundationVersionNumber comes from.
#pragma once

namespace CoreFoundation {

// The device setting that holds the version.
inline constexpr const char* versionSetting = "CoreFoundationVersion";

// What a device without the setting runs: iOS 9.0.
inline constexpr double defaultVersionNumber = 1240.1;

// Sets kCFCoreFoundationVersionNumber from the device's setting (or to the
// default). The framework does this as it loads; a process that chooses its
// device root only after loading (a test) does it again before it injects
// libraries that read the version.
void readVersionNumberFromDevice();

}  // namespace CoreFoundation

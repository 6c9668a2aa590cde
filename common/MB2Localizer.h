// MB2Localizer: looks texts up in the settings bundle's string tables and
// localizes settings specifiers in place. One instance per process.
#pragma once

#include <objc/objc.h>

inline constexpr const char* MB2LocalizationBundlePath = "/Library/PreferenceBundles/Morrowbell2Lite.bundle";

Class MB2LocalizerClass();

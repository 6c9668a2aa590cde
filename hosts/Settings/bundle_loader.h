// How the Settings app loads a preference bundle's executable: the file
// that the bundle's Info.plist names (CFBundleExecutable), found under the
// device root and opened with dlopen, which runs its initialisers (they
// register the bundle's classes). The executable stays loaded, as on the
// phone. Installed as NSBundle's loader (NSBundleSetLoader).
#pragma once

#include <objc/objc.h>

namespace Settings {

bool loadBundleExecutable(id bundle);

}  // namespace Settings

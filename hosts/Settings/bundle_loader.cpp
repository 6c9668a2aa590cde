/*
 * Loads a bundle's CFBundleExecutable from under the device root with dlopen. It logs and answers
 * false when no executable is named or loading fails, and on success records the loaded file for
 * the bundle.
 */
#include "bundle_loader.h"

#include <Foundation/NSBundleForClass.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/message.h>

#include <dlfcn.h>

#include <string>

namespace Settings {

bool loadBundleExecutable(id bundle) {
    id executable = msg(msg(bundle, "infoDictionary"_sel), "objectForKey:"_sel, "CFBundleExecutable"_ns);
    std::string bundlePath = StdStringFromNSString(msg(bundle, "bundlePath"_sel));
    if (!NSIsString(executable)) {
        NSLog("Settings: bundle %s names no executable", bundlePath.c_str());
        return false;
    }
    std::filesystem::path file = device::resolve(bundlePath + "/" + StdStringFromNSString(executable));
    // RTLD_NOW makes unresolved symbols fail here, at load; RTLD_GLOBAL lets later loads see these
    // symbols.
    if (!dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
        NSLog("Settings: cannot load %s: %s", bundlePath.c_str(), dlerror());
        return false;
    }
    NSBundleRecordLoadedExecutable(file, bundlePath);
    return true;
}

}  // namespace Settings

// The library's static initialisers run in this order at image load: the
// hook installer, then the label loader (the selector literals are resolved
// before both, at 101). The hooks it installs are the rows of
// installer/hook_table.cpp, which says how to add one.

#include "MB2Localizer.h"
#include "installer/hook_table.h"
#include "installer/prefs_changed.h"
#include "records/MBAlarm.h"
#include "settings/prefs.h"

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSString.h>
#include <objc/refcount.h>

namespace mb {

namespace {

// What the runtime does for an image's classes as it maps the image.
void registerClasses() {
    MBAlarmClass();
    MBAlarmCurrentClass();
    MB2LocalizerClass();
}

__attribute__((constructor(102))) void InstallHooks() {
    objc::AutoreleasePool pool;
    registerClasses();

    findTerminateApplication();

    ReloadPrefs();

    if (kCFCoreFoundationVersionNumber >= kCFCoreFoundationVersionNumber_iOS_9_0) installHookTable();

    CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), nullptr, &HandlePrefsChanged,
                                    "net.quillfen.Morrowbell2/prefsChanged"_ns, nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
}

}  // namespace

}  // namespace mb

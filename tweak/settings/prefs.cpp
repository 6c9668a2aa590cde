#include "settings/prefs.h"

#include "settings/settings_file.h"

#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

constinit BOOL prefEnabled = YES;
constinit BOOL prefMassEdition = YES;
constinit BOOL prefToggleAlarms = NO;

namespace {

// A Boolean or a number (non-zero is YES); a value of another type counts
// as missing.
BOOL flagReading(id settings, NSString* key, BOOL fallback) {
    id value = msg(settings, "objectForKey:"_sel, key);
    return NSNumberKindOf(value) ? msg<BOOL>(value, "boolValue"_sel) : fallback;
}

}  // namespace

void ReloadPrefs() {
    objc::Strong<objc_object> settings = readSettingsFile();
    prefEnabled = flagReading(settings, "enabled"_ns, YES);
    prefMassEdition = flagReading(settings, "massedition"_ns, YES);
    prefToggleAlarms = flagReading(settings, "togglealarms"_ns, NO);
}

}  // namespace mb

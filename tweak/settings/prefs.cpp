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

// A Boolean or a number (non-zero is YES), or a string read as the
// platform reads one ("YES", "1" and "true" are YES); a value of another
// type counts as missing.
BOOL flagReading(Foundation::PropertyListNode settings, const char* key, BOOL fallback) {
    objc::Strong<objc_object> value = settings.objectForKey(key).object();
    return NSNumberKindOf(value) || NSIsString(value) ? msg<BOOL>(value, "boolValue"_sel) : fallback;
}

}  // namespace

void ReloadPrefs() {
    loadPrefs(readSettingsFile());
}

void loadPrefs(const Foundation::PropertyListTree& settings) {
    prefEnabled = flagReading(settings.root(), "enabled", YES);
    prefMassEdition = flagReading(settings.root(), "massedition", YES);
    prefToggleAlarms = flagReading(settings.root(), "togglealarms", NO);
}

}  // namespace mb

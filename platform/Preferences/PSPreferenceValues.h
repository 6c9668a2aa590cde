// Where settings pages keep their values: under a specifier's "key" in the
// preferences plist that its "defaults" names
// ("/var/mobile/Library/Preferences/<defaults>.plist").
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string>

struct PSSpecifier;

// The phone path of the plist of a preferences domain.
std::string PSPreferencesPath(id domain);

// The stored value, else the specifier's "default"; nil when it has neither.
objc::Strong<objc_object> PSReadPreferenceValue(PSSpecifier* specifier);

// Stores `value` (nil removes it) as the preferences daemon does: only this
// key changes, the rest of the file stays, and the file is replaced
// atomically, all under the domain's FileWriteLock. Then posts the specifier's "PostNotification" through the
// Darwin notify center, when it names one. Answers whether the value was
// stored (a specifier without "defaults" or "key" stores nothing).
bool PSWritePreferenceValue(id value, PSSpecifier* specifier);

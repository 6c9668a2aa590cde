// The three flags of the settings file, as this process last loaded them.
#pragma once

#include <Foundation/property_list_tree.h>
#include <objc/objc.h>

namespace mb {

extern constinit BOOL prefEnabled;
extern constinit BOOL prefMassEdition;
extern constinit BOOL prefToggleAlarms;

// Reads the settings file once and sets all three flags, each to its
// default when its key is missing.
void ReloadPrefs();

// The same from a settings file already read (a write's own result).
void loadPrefs(const Foundation::PropertyListTree& settings);

}  // namespace mb

// PrefsListController: the Settings app's root page. It lists the entries
// that preference bundles install in "/Library/PreferenceLoader/Preferences"
// (one plist each, its "entry" a specifier dictionary naming a "bundle"),
// and opens a bundle's page by loading
// "/Library/PreferenceBundles/<bundle>.bundle" and making an instance of
// its principal class.
#pragma once

#include <Preferences/PSListController.h>

struct PrefsListController : PSListController {
    static Class cls();
};

inline constexpr const char* PreferenceLoaderEntriesPath = "/Library/PreferenceLoader/Preferences";
inline constexpr const char* PreferenceBundlesPath = "/Library/PreferenceBundles";

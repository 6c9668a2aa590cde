// NSBundle: a folder of the device with its Info.plist, resources and
// string tables, read from the device root whenever they are asked for,
// except the string tables of the process's own bundle of a path (what
// +bundleWithPath:, +mainBundle and +bundleForClass: hand back): as on the
// phone, that bundle keeps every table it has loaded, a missing one
// included, for the life of the process.
//
// Localized resources are looked up in "<language>.lproj", where the
// language is the device's "Language" setting ("en" when unset), then in
// "en.lproj" and then in "Base.lproj".
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct NSString;

struct NSBundle : objc_object {
    // The bundle's phone path, without a trailing '/'.
    std::string path;
    // Whether it keeps the string tables it loads, by table name.
    bool keepsStringTables = false;
    std::unordered_map<std::string, objc::Strong<objc_object>> stringTables;

    static Class cls();
};

// The bundle of the folder at a phone path; nil when there is no such
// folder. A new bundle object each time, which reads its string tables at
// every lookup.
objc::Strong<NSBundle> NSBundleUncachedWithPath(std::string_view phonePath);

// The process's one bundle of the folder at a phone path (made the first
// time the folder exists); nil while there is none.
NSBundle* NSBundleSharedWithPath(std::string_view phonePath);

// Sets the folder that +mainBundle answers, as the host app does when it
// starts. Until then, or while that folder is missing, +mainBundle answers
// nil.
void NSBundleSetMainBundlePath(std::string_view phonePath);

// What -load does to load a bundle's executable: called with the bundle,
// answers whether the bundle is loaded. Without one, -load answers YES.
// An empty function removes it.
using NSBundleLoader = std::function<bool(id bundle)>;
void NSBundleSetLoader(NSBundleLoader loader);

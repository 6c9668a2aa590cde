/*
 * Implements NSBundle on a folder of the device. Bundles are made from a phone path and shared,
 * one per normalized path, in a process-wide table. Each bundle answers its Info.plist, resource
 * paths and localized strings by reading files under the device root through device::resolve when
 * asked. Resources are looked for in the bundle folder and then in the localization folders picked
 * by the device's Language setting; only shared bundles cache their string tables by name.
 * +mainBundle needs NSBundleSetMainBundlePath to have been called first, and -load and
 * -principalClass use whatever loader NSBundleSetLoader last set.
 */
#include <Foundation/NSBundle.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <device/device_root.h>
#include <device/settings.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

// The main bundle's folder and the executable loader are the process's own,
// as the dynamic loader's are on the phone.
std::string& mainBundlePath() {
    // Empty until NSBundleSetMainBundlePath stores a path; +mainBundle reads empty as "no main
    // bundle".
    static std::string path;
    return path;
}

NSBundleLoader& bundleLoader() {
    // An empty std::function until NSBundleSetLoader sets one, and -load reads that as "no
    // loader".
    static NSBundleLoader loader;
    return loader;
}

// Joins with one '/' unless the folder already ends in one: ("/App", "Info.plist") and ("/App/",
// "Info.plist") both give "/App/Info.plist".
std::string childPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

bool isFolder(std::string_view phonePath) {
    // The error_code form never throws, so a missing or unreadable path reads as false.
    std::error_code error;
    return std::filesystem::is_directory(device::resolve(phonePath), error);
}

bool exists(std::string_view phonePath) {
    std::error_code error;
    return std::filesystem::exists(device::resolve(phonePath), error);
}

// The localization folders to search, most preferred first.
std::vector<std::string> localizationFolders() {
    std::string language = device::setting("Language").value_or("");
    if (language.empty()) language = "en";
    std::vector<std::string> folders{language + ".lproj"};
    // A fallback equal to the preferred folder is skipped, so "fr" gives fr.lproj, en.lproj,
    // Base.lproj, while "en" gives only en.lproj, Base.lproj.
    for (const char* fallback : {"en.lproj", "Base.lproj"})
        if (folders.front() != fallback) folders.emplace_back(fallback);
    return folders;
}

// The phone path of `fileName` in the bundle itself or in one of its
// localization folders.
std::optional<std::string> findResource(const NSBundle* bundle, std::string_view fileName, bool localizedOnly) {
    // With localizedOnly the bundle's top folder is skipped; otherwise it is searched first, and
    // the first existing path wins.
    if (!localizedOnly) {
        std::string path = childPath(bundle->path, fileName);
        if (exists(path)) return path;
    }
    for (const std::string& folder : localizationFolders()) {
        std::string path = childPath(childPath(bundle->path, folder), fileName);
        if (exists(path)) return path;
    }
    return std::nullopt;
}

std::string normalizedBundlePath(std::string_view phonePath) {
    std::string path(phonePath);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Process-wide, as the phone's table of bundles by path is.
std::unordered_map<std::string, objc::Strong<NSBundle>>& sharedBundles() {
    // Allocated with new and never deleted, so the table and the bundles it holds outlive static
    // destruction.
    static auto* bundles = new std::unordered_map<std::string, objc::Strong<NSBundle>>;
    return *bundles;
}

NSBundle* bundleWithPath(Class, SEL, NSString* path) {
    if (!NSIsString(path)) return nil;
    return NSBundleSharedWithPath(path->utf8);
}

NSBundle* mainBundle(Class, SEL) {
    if (mainBundlePath().empty()) return nil;
    return NSBundleSharedWithPath(mainBundlePath());
}

NSString* bundlePath(NSBundle* self, SEL) {
    return autoreleased(NSStringFromStd(self->path));
}

// Read anew on every call, like everything else a bundle holds.
NSDictionary* infoDictionary(NSBundle* self, SEL) {
    objc::Strong<objc_object> info = NSPropertyListFromFile(childPath(self->path, "Info.plist"));
    if (!NSIsDictionary(info)) return nil;
    // leak hands the local reference to the autorelease pool, so the caller gets an autoreleased
    // dictionary.
    return static_cast<NSDictionary*>(objc_autorelease(info.leak()));
}

NSString* infoString(NSBundle* self, NSString* key) {
    // Sent as a message, so Info.plist is read again for every key; a value that is not a string
    // answers nil.
    id value = msg(msg(self, "infoDictionary"_sel), "objectForKey:"_sel, key);
    return NSIsString(value) ? static_cast<NSString*>(value) : nil;
}

NSString* bundleIdentifier(NSBundle* self, SEL) {
    return infoString(self, "CFBundleIdentifier"_ns);
}

BOOL load(NSBundle* self, SEL) {
    // A copy, so that a loader may replace itself while it runs.
    NSBundleLoader loader = bundleLoader();
    // An empty loader counts as none, so -load answers YES.
    return loader ? loader(self) : YES;
}

// The executable defines the class, so it is loaded first.
Class principalClass(NSBundle* self, SEL) {
    NSString* name = infoString(self, "NSPrincipalClass"_ns);
    // Nil when Info.plist names no class or -load answers NO; the runtime lookup by name may still
    // answer nil.
    if (!name || !msg<BOOL>(self, "load"_sel)) return nil;
    return objc_getClass(name->utf8.c_str());
}

NSString* pathForResourceOfType(NSBundle* self, SEL, NSString* name, NSString* type) {
    if (!NSIsString(name)) return nil;
    std::string fileName = name->utf8;
    std::string_view extension = NSIsString(type) ? std::string_view(type->utf8) : std::string_view();
    // "png" and ".png" both give "name.png", since one leading dot is dropped; a nil or empty type
    // searches for the bare name.
    if (extension.starts_with('.')) extension.remove_prefix(1);
    if (!extension.empty()) fileName += "." + std::string(extension);
    std::optional<std::string> path = findResource(self, fileName, false);
    return path ? autoreleased(NSStringFromStd(*path)) : nil;
}

bool isNonEmptyString(id object) {
    return NSIsString(object) && !static_cast<NSString*>(object)->utf8.empty();
}

// A missing table, or one that does not parse, has no keys.
objc::Strong<objc_object> readStringTable(const NSBundle* bundle, const std::string& name) {
    std::optional<std::string> path = findResource(bundle, name + ".strings", true);
    if (!path) return nil;
    objc::Strong<objc_object> contents = NSPropertyListFromFile(*path);
    return NSIsDictionary(contents) ? contents : nil;
}

objc::Strong<objc_object> stringTable(NSBundle* bundle, NSString* table) {
    std::string name = isNonEmptyString(table) ? table->utf8 : "Localizable";
    if (!bundle->keepsStringTables) return readStringTable(bundle, name);
    auto found = bundle->stringTables.find(name);
    // A nil table is stored too, so a missing table is not searched for again on this bundle.
    if (found == bundle->stringTables.end())
        found = bundle->stringTables.emplace(name, readStringTable(bundle, name)).first;
    return found->second;
}

NSString* localizedStringForKey(NSBundle* self, SEL, NSString* key, NSString* value, NSString* table) {
    // With no key, answers the given value, or an empty string when that is nil, without reading
    // any table.
    if (!key) return value ? value : ""_ns;
    objc::Strong<objc_object> strings = stringTable(self, table);
    id text = msg(strings, "objectForKey:"_sel, key);
    // The table goes away with this call; the text must outlive it.
    if (NSIsString(text)) return static_cast<NSString*>(objc_autorelease(objc_retain(text)));
    // When no string is found: a non-empty value, otherwise the key itself, so key "Title" with
    // value nil answers "Title".
    return isNonEmptyString(value) ? value : key;
}

Class registerNSBundle() {
    return objc::ClassBuilder<NSBundle>("NSBundle", objc::rootClass())
        .classMethod("bundleWithPath:", &bundleWithPath)
        .classMethod("mainBundle", &mainBundle)
        .method("bundlePath", &bundlePath)
        .method("infoDictionary", &infoDictionary)
        .method("bundleIdentifier", &bundleIdentifier)
        .method("load", &load)
        .method("principalClass", &principalClass)
        .method("pathForResource:ofType:", &pathForResourceOfType)
        .method("localizedStringForKey:value:table:", &localizedStringForKey)
        .registerClass();
}

}  // namespace

Class NSBundle::cls() {
    static const Class registered = registerNSBundle();
    return registered;
}

objc::Strong<NSBundle> NSBundleUncachedWithPath(std::string_view phonePath) {
    // Empty paths and paths that are no existing folder give nil; the new object keeps
    // keepsStringTables false.
    if (phonePath.empty() || !isFolder(phonePath)) return nil;
    objc::Strong<NSBundle> bundle = makeInstance<NSBundle>(NSBundle::cls());
    bundle->path = normalizedBundlePath(phonePath);
    return bundle;
}

NSBundle* NSBundleSharedWithPath(std::string_view phonePath) {
    std::string path = normalizedBundlePath(phonePath);
    auto& bundles = sharedBundles();
    if (auto found = bundles.find(path); found != bundles.end()) return found->second.get();
    objc::Strong<NSBundle> bundle = NSBundleUncachedWithPath(path);
    // Nothing is cached on failure, so a later call succeeds once the folder exists.
    if (!bundle) return nil;
    bundle->keepsStringTables = true;
    // The table holds the strong reference; the raw pointer returned lives as long as that entry.
    return bundles.emplace(path, std::move(bundle)).first->second.get();
}

void NSBundleSetMainBundlePath(std::string_view phonePath) {
    // Stored as given; trailing slashes go only when +mainBundle looks the bundle up.
    mainBundlePath() = phonePath;
}

void NSBundleSetLoader(NSBundleLoader loader) {
    bundleLoader() = std::move(loader);
}

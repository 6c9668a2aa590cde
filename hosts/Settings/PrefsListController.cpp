/*
 * Defines the root page class, registered with the runtime on the first call to cls(). Its
 * specifiers are a leading group and then one specifier per entry plist, in file-name order, built
 * once and kept. Opening a specifier that names a bundle makes an instance of that bundle's
 * principal class; any other specifier goes to PSListController.
 */
#include "PrefsListController.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <Preferences/PSSpecifierPlist.h>
#include <device/device_root.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> entryFiles() {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form turns a missing or unreadable directory into an empty list instead of an
    // exception; only names ending exactly in ".plist" count.
    for (const auto& file : std::filesystem::directory_iterator(device::resolve(PreferenceLoaderEntriesPath), error))
        if (file.path().extension() == ".plist") names.push_back(file.path().filename().string());
    // Sorted so the order does not depend on the directory: with "b.plist" and "a.plist", a's
    // entry comes first.
    std::sort(names.begin(), names.end());
    return names;
}

NSArray* specifiers(PrefsListController* self, SEL) {
    // Later calls answer the stored array, so entry files added after the first call never appear.
    if (self->specifiers) return self->specifiers;
    objc::Strong<NSMutableArray> items = NSMutableArrayWithObjects();
    auto group = objc::adopt(msg<PSSpecifier*>(msg(PSSpecifier::cls(), "alloc"_sel), "init"_sel));
    msg<void>(items, "addObject:"_sel, group.get());
    for (const std::string& name : entryFiles()) {
        objc::Strong<objc_object> plist = NSPropertyListFromFile(std::string(PreferenceLoaderEntriesPath) + "/" + name);
        objc::Strong<PSSpecifier> entry = PSSpecifierFromEntry(msg(plist, "objectForKey:"_sel, "entry"_ns), self);
        // An entry that yields no specifier is skipped and the rest still follow.
        if (entry) msg<void>(items, "addObject:"_sel, entry.get());
    }
    self->specifiers = items.get();
    return self->specifiers;
}

// A bundle's page: an instance of its principal class, once the bundle's
// executable has registered it.
id controllerForSpecifier(PrefsListController* self, SEL sel, PSSpecifier* specifier) {
    id bundleName = msg(specifier, "propertyForKey:"_sel, "bundle"_ns);
    if (!NSIsString(bundleName)) return msgSuper<id>(PrefsListController::cls(), self, sel, specifier);
    // A "bundle" of "Morning" gives "/Library/PreferenceBundles/Morning.bundle".
    std::string path = std::string(PreferenceBundlesPath) + "/" + StdStringFromNSString(bundleName) + ".bundle";
    id bundle = msg(NSBundle::cls(), "bundleWithPath:"_sel, NSStringFromStd(path).get());
    Class principal = msg<Class>(bundle, "principalClass"_sel);
    if (!principal) {
        NSLog("Settings: no page in bundle %s", path.c_str());
        return nil;
    }
    objc::Strong<objc_object> page = objc::adopt(msg(msg(principal, "alloc"_sel), "init"_sel));
    if (msg<BOOL>(page, "respondsToSelector:"_sel, "setParentController:"_sel))
        msg<void>(page, "setParentController:"_sel, static_cast<id>(self));
    if (msg<BOOL>(page, "respondsToSelector:"_sel, "setSpecifier:"_sel))
        msg<void>(page, "setSpecifier:"_sel, specifier);
    // Leaking the owned reference into autorelease hands the caller an autoreleased page rather
    // than an owned one.
    return objc_autorelease(page.leak());
}

Class registerPrefsListController() {
    return objc::ClassBuilder<PrefsListController>("PrefsListController", PSListController::cls())
        .method("specifiers", &specifiers)
        .method("controllerForSpecifier:", &controllerForSpecifier)
        .registerClass();
}

}  // namespace

Class PrefsListController::cls() {
    // The function-local static registers the class once, on the first call.
    static const Class registered = registerPrefsListController();
    return registered;
}

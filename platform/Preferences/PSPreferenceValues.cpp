/*
 * Reads and writes a specifier's preference value in the plist file of its "defaults" domain,
 * under its "key" property. Reading falls back to the specifier's "default" when the domain or key
 * name is unusable, the file isn't a dictionary, or the key is absent. Writing changes just that
 * key under a write lock and then posts the specifier's Darwin notification.
 */
#include <Preferences/PSPreferenceValues.h>

#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/file_lock.h>
#include <Foundation/property_list_file_update.h>
#include <Preferences/PSSpecifier.h>
#include <objc/message.h>

namespace {

id property(PSSpecifier* specifier, NSString* key) {
    return msg(specifier, "propertyForKey:"_sel, key);
}

// Empty strings count as unusable. A specifier whose "key" is "" therefore reads only its default
// and stores nothing.
bool isUsableName(id name) {
    return NSIsString(name) && !StdStringFromNSString(name).empty();
}

}  // namespace

std::string PSPreferencesPath(id domain) {
    return "/var/mobile/Library/Preferences/" + StdStringFromNSString(domain) + ".plist";
}

objc::Strong<objc_object> PSReadPreferenceValue(PSSpecifier* specifier) {
    id domain = property(specifier, "defaults"_ns);
    id key = property(specifier, "key"_ns);
    if (isUsableName(domain) && isUsableName(key)) {
        // A missing file, a file that isn't a dictionary, or a key that isn't in it all lead to
        // the default below.
        objc::Strong<objc_object> stored = NSPropertyListFromFile(PSPreferencesPath(domain));
        id value = NSIsDictionary(stored) ? msg(stored, "objectForKey:"_sel, key) : nil;
        if (value) return value;
    }
    return property(specifier, "default"_ns);
}

bool PSWritePreferenceValue(id value, PSSpecifier* specifier) {
    id domain = property(specifier, "defaults"_ns);
    id key = property(specifier, "key"_ns);
    bool stored = false;
    if (isUsableName(domain) && isUsableName(key)) {
        std::string path = PSPreferencesPath(domain);
        // One writer at a time per domain, as the daemon has it; a lock that
        // stays taken past the wait is gone on without.
        Foundation::FileWriteLock lock(path);
        std::string name = StdStringFromNSString(key);
        Foundation::PropertyListFileUpdate update = Foundation::updatePropertyListFile(
            path, [&](const Foundation::PropertyListTree& current, Foundation::PropertyListEditor& editor) {
                // A nil value removes the key instead of storing it, and the callback answers true
                // for a removal.
                if (value) return editor.setValue(current.root(), name, value);
                editor.removeKey(current.root(), name);
                return true;
            });
        // Only the failed outcome counts as not stored; any other outcome counts as stored.
        stored = update.outcome != Foundation::FileUpdateOutcome::failed;
    }
    // The notification is posted even when nothing was stored, e.g. for a specifier without
    // "defaults".
    id notification = property(specifier, "PostNotification"_ns);
    if (isUsableName(notification))
        CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(),
                                             static_cast<NSString*>(notification), nullptr, nullptr, true);
    return stored;
}

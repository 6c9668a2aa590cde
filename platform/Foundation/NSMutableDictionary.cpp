/*
 * Adds NSMutableDictionary's mutating methods to a subclass of NSDictionary, working through the
 * inherited set, find, removeAt and entries. setObject:forKey: refuses a nil key or object with
 * NSInvalidArgumentException. The subscript setter and setValue:forKey: take a nil object as
 * removal of the key, and capacity arguments are ignored.
 */
#include <Foundation/NSDictionary.h>
#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/class_builder.h>

using Foundation::autoreleased;
using Foundation::makeInstance;
using Foundation::methodName;

namespace {

NSMutableDictionary* dictionaryWithCapacity(Class cls, SEL, NSUInteger) {
    return autoreleased(makeInstance<NSMutableDictionary>(cls));
}

NSMutableDictionary* initWithCapacity(NSMutableDictionary* self, SEL, NSUInteger) {
    return self;
}

void setObjectForKey(NSMutableDictionary* self, SEL sel, id object, id key) {
    // Both checks run before set, so a raise leaves the dictionary unchanged; the message names
    // the selector actually sent.
    if (!key) NSExceptionRaise(NSInvalidArgumentException, methodName(self, sel) + ": key cannot be nil");
    if (!object) NSExceptionRaise(NSInvalidArgumentException, methodName(self, sel) + ": object cannot be nil");
    self->set(key, object);
}

void removeObjectForKey(NSMutableDictionary* self, SEL sel, id key) {
    if (!key) NSExceptionRaise(NSInvalidArgumentException, methodName(self, sel) + ": key cannot be nil");
    // A key that is not present is a no-op; a nil key still raises.
    if (std::optional<size_t> position = self->find(key)) self->removeAt(*position);
}

// Setting nil removes the entry.
void setObjectForKeyedSubscript(NSMutableDictionary* self, SEL sel, id object, id key) {
    if (object) setObjectForKey(self, sel, object, key);
    else removeObjectForKey(self, sel, key);
}

void setValueForKey(NSMutableDictionary* self, SEL sel, id value, NSString* key) {
    // Passes its own sel on, so errors raised further down name setValue:forKey:.
    setObjectForKeyedSubscript(self, sel, value, key);
}

void removeAllObjects(NSMutableDictionary* self, SEL) {
    // Move then clear, since moving leaves entries unspecified; the removed entries are released
    // when the function returns.
    std::vector<NSDictionary::Entry> removed = std::move(self->entries);
    self->entries.clear();
}

void addEntriesFromDictionary(NSMutableDictionary* self, SEL, NSDictionary* other) {
    // Goes straight to set, skipping setObject:forKey:'s nil checks.
    for (const auto& [key, value] : NSDictionaryEntries(other)) self->set(key, value);
}

Class registerNSMutableDictionary() {
    return objc::ClassBuilder<NSMutableDictionary>("NSMutableDictionary", NSDictionary::cls())
        .classMethod("dictionaryWithCapacity:", &dictionaryWithCapacity)
        .method("initWithCapacity:", &initWithCapacity)
        .method("setObject:forKey:", &setObjectForKey)
        .method("setObject:forKeyedSubscript:", &setObjectForKeyedSubscript)
        .method("setValue:forKey:", &setValueForKey)
        .method("removeObjectForKey:", &removeObjectForKey)
        .method("removeAllObjects", &removeAllObjects)
        .method("addEntriesFromDictionary:", &addEntriesFromDictionary)
        .registerClass();
}

}  // namespace

Class NSMutableDictionary::cls() {
    static const Class registered = registerNSMutableDictionary();
    return registered;
}

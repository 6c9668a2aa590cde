/*
 * Registers the runtime class behind keyed-archive UIDs: an object carrying one 64-bit value, with
 * equality, hash and description all derived from it. The class is built once, on the first call
 * to NSKeyedArchiverUID::cls(), and every helper below goes through that class.
 * NSKeyedArchiverUIDWithValue creates an instance and sets its value, and no shown method changes
 * the value afterwards.
 */
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <functional>
#include <string>

using Foundation::autoreleased;

namespace {

unsigned long long value(NSKeyedArchiverUID* self, SEL) {
    return self->value;
}

// Two UIDs with the same value are equal whatever their identity; an object that is not a UID is
// never equal.
BOOL isEqual(NSKeyedArchiverUID* self, SEL, id other) {
    return other == self ||
           (NSIsKeyedArchiverUID(other) && static_cast<NSKeyedArchiverUID*>(other)->value == self->value);
}

// Hashes only value, so UIDs equal under isEqual: hash alike.
NSUInteger hash(NSKeyedArchiverUID* self, SEL) {
    return std::hash<uint64_t>()(self->value);
}

// Hands back the receiver with one more retain instead of a new instance, since a copy would hold
// the same value.
id copy(NSKeyedArchiverUID* self, SEL) {
    return objc_retain(self);
}

// A UID of 7 describes itself as "<CFKeyedArchiverUID>{value = 7}".
NSString* description(NSKeyedArchiverUID* self, SEL) {
    return autoreleased(NSStringFromStd("<CFKeyedArchiverUID>{value = " + std::to_string(self->value) + "}"));
}

Class registerNSKeyedArchiverUID() {
    return objc::ClassBuilder<NSKeyedArchiverUID>("NSKeyedArchiverUID", objc::rootClass())
        .method("value", &value)
        .method("isEqual:", &isEqual)
        .method("hash", &hash)
        .method("copy", &copy)
        .method("description", &description)
        .registerClass();
}

}  // namespace

Class NSKeyedArchiverUID::cls() {
    // A function-local static: registration runs once, on first use, and concurrent first calls
    // wait for it.
    static const Class registered = registerNSKeyedArchiverUID();
    return registered;
}

objc::Strong<NSKeyedArchiverUID> NSKeyedArchiverUIDWithValue(uint64_t value) {
    objc::Strong<NSKeyedArchiverUID> uid = Foundation::makeInstance<NSKeyedArchiverUID>(NSKeyedArchiverUID::cls());
    uid->value = value;
    return uid;
}

uint64_t NSKeyedArchiverUIDValue(id uid) {
    // The value is read only after the class check, so any other object answers 0, the same as a
    // UID holding 0.
    return NSIsKeyedArchiverUID(uid) ? static_cast<NSKeyedArchiverUID*>(uid)->value : 0;
}

bool NSIsKeyedArchiverUID(id object) {
    return objc_isKindOfClass(object, NSKeyedArchiverUID::cls());
}

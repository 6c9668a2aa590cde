/*
 * Implements NSDictionary and NSMutableDictionary over a vector of entries kept in insertion
 * order. Each entry holds its key's cached hash, the stored key and the value. find scans the
 * vector, comparing cached hashes before calling isEqual:. set either replaces a value in place or
 * appends a new entry, and the class methods and C++ builders add through it. Copies instead take
 * the source's whole entry vector, cached hashes included, and the mutable class uses the same
 * storage.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSException.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/descriptions.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

using Foundation::autoreleased;
using Foundation::makeInstance;
using Foundation::methodName;
using Foundation::objectsEqual;

std::optional<size_t> NSDictionary::find(id key) const {
    // A nil key or an empty table misses without sending -hash.
    if (!key || entries.empty()) return std::nullopt;
    NSUInteger keyHash = msg<NSUInteger>(key, "hash"_sel);
    // A linear scan: the cached hash rules out most entries before objectsEqual is called.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].keyHash == keyHash && objectsEqual(entries[i].key, key)) return i;
    return std::nullopt;
}

void NSDictionary::set(id key, id value) {
    // An existing key keeps its position and its original key object; only the value changes.
    if (std::optional<size_t> position = find(key)) {
        entries[*position].value = value;
        return;
    }
    // Keys are copied, so that a key changed later cannot corrupt the table.
    objc::Strong<objc_object> ownKey = class_respondsToSelector(object_getClass(key), "copy"_sel)
                                           ? objc::adopt(msg(key, "copy"_sel))
                                           : objc::retain(key);
    // The hash is taken from the stored key, the object that find compares against later.
    NSUInteger keyHash = msg<NSUInteger>(ownKey, "hash"_sel);
    entries.push_back({keyHash, std::move(ownKey), objc::retain(value)});
}

void NSDictionary::removeAt(size_t position) {
    // Released once the table is consistent again.
    Entry removed = std::move(entries[position]);
    entries.erase(entries.begin() + static_cast<ptrdiff_t>(position));
}

namespace {

const NSDictionary* asDictionary(id object) {
    return NSIsDictionary(object) ? static_cast<const NSDictionary*>(object) : nullptr;
}

void copyEntries(NSDictionary* target, id source) {
    // Only a dictionary source is copied, and it replaces the target's entries rather than
    // merging; nil or any other object leaves the target as it was, so +dictionaryWithDictionary:
    // with nil gives an empty dictionary.
    if (const NSDictionary* dictionary = asDictionary(source)) target->entries = dictionary->entries;
}

NSDictionary* dictionary(Class cls, SEL) {
    return autoreleased(makeInstance<NSDictionary>(cls));
}

NSDictionary* dictionaryWithDictionary(Class cls, SEL, NSDictionary* other) {
    objc::Strong<NSDictionary> dictionary = makeInstance<NSDictionary>(cls);
    copyEntries(dictionary, other);
    return autoreleased(std::move(dictionary));
}

NSDictionary* dictionaryWithObjectForKey(Class cls, SEL sel, id object, id key) {
    // Raises before any instance is made, so set never sees nil here.
    if (!object || !key)
        NSExceptionRaise(NSInvalidArgumentException, methodName(cls, sel) + ": object and key cannot be nil");
    objc::Strong<NSDictionary> dictionary = makeInstance<NSDictionary>(cls);
    dictionary->set(key, object);
    return autoreleased(std::move(dictionary));
}

NSDictionary* initWithDictionary(NSDictionary* self, SEL, NSDictionary* other) {
    copyEntries(self, other);
    return self;
}

// Nil when the file is missing, is no property list, or holds no
// dictionary. Nested collections are immutable, as on the phone.
NSDictionary* initWithContentsOfFile(NSDictionary* self, SEL, NSString* path) {
    objc::Strong<objc_object> contents = NSPropertyListFromFile(StdStringFromNSString(path));
    if (!asDictionary(contents)) {
        // The allocated receiver is released here, so callers must not release it again after a
        // nil answer.
        objc_release(self);
        return nil;
    }
    copyEntries(self, contents);
    return self;
}

NSDictionary* dictionaryWithContentsOfFile(Class cls, SEL, NSString* path) {
    id dictionary = msg(cls, "alloc"_sel);
    // The reference from alloc passes to init, and whatever init answers, nil included, is
    // autoreleased.
    return static_cast<NSDictionary*>(objc_autorelease(msg(dictionary, "initWithContentsOfFile:"_sel, path)));
}

NSUInteger count(NSDictionary* self, SEL) {
    return self->entries.size();
}

id objectForKey(NSDictionary* self, SEL, id key) {
    std::optional<size_t> position = self->find(key);
    return position ? self->entries[*position].value.get() : nil;
}

id valueForKey(NSDictionary* self, SEL sel, NSString* key) {
    return objectForKey(self, sel, key);
}

NSArray* allKeys(NSDictionary* self, SEL) {
    objc::Strong<NSArray> keys = makeInstance<NSArray>(NSArray::cls());
    // Keys and values come out in insertion order and line up index by index between -allKeys and
    // -allValues.
    for (const auto& entry : self->entries) keys->objects.push_back(entry.key);
    return autoreleased(std::move(keys));
}

NSArray* allValues(NSDictionary* self, SEL) {
    objc::Strong<NSArray> values = makeInstance<NSArray>(NSArray::cls());
    for (const auto& entry : self->entries) values->objects.push_back(entry.value);
    return autoreleased(std::move(values));
}

BOOL isEqualToDictionary(NSDictionary* self, SEL, NSDictionary* other) {
    const NSDictionary* dictionary = asDictionary(other);
    // Nil or an object that is no dictionary is never equal.
    if (!dictionary) return NO;
    if (dictionary == self) return YES;
    if (dictionary->entries.size() != self->entries.size()) return NO;
    for (const auto& entry : self->entries) {
        // Equal counts, plus every key of the receiver found in the other with an equal value; key
        // order does not matter.
        std::optional<size_t> position = dictionary->find(entry.key);
        if (!position || !objectsEqual(entry.value, dictionary->entries[*position].value)) return NO;
    }
    return YES;
}

BOOL isEqual(NSDictionary* self, SEL sel, id other) {
    return isEqualToDictionary(self, sel, static_cast<NSDictionary*>(other));
}

NSUInteger hash(NSDictionary* self, SEL) {
    // Just the count. Equal dictionaries have equal counts, so this agrees with -isEqual:, though
    // all dictionaries of one size share a hash.
    return self->entries.size();
}

id copy(NSDictionary* self, SEL) {
    // Immutable receivers answer themselves; a mutable one gives a new immutable dictionary with
    // the same entries. Either way the caller owns the result.
    if (!objc_isKindOfClass(self, NSMutableDictionary::cls())) return objc_retain(self);
    objc::Strong<NSDictionary> dictionary = makeInstance<NSDictionary>(NSDictionary::cls());
    dictionary->entries = self->entries;
    return dictionary.leak();
}

id mutableCopy(NSDictionary* self, SEL) {
    // Always a new mutable dictionary, even from a mutable receiver; the caller owns it.
    objc::Strong<NSMutableDictionary> dictionary = makeInstance<NSMutableDictionary>(NSMutableDictionary::cls());
    dictionary->entries = self->entries;
    return dictionary.leak();
}

NSString* description(NSDictionary* self, SEL) {
    return autoreleased(NSStringFromStd(Foundation::describeDictionary(self, 0)));
}

BOOL writeToFile(NSDictionary* self, SEL, NSString* path, BOOL atomically) {
    return NSPropertyListWriteToFile(self, StdStringFromNSString(path), atomically);
}

Class registerNSDictionary() {
    return objc::ClassBuilder<NSDictionary>("NSDictionary", objc::rootClass())
        .classMethod("dictionary", &dictionary)
        .classMethod("dictionaryWithDictionary:", &dictionaryWithDictionary)
        .classMethod("dictionaryWithObject:forKey:", &dictionaryWithObjectForKey)
        .classMethod("dictionaryWithContentsOfFile:", &dictionaryWithContentsOfFile)
        .method("initWithDictionary:", &initWithDictionary)
        .method("initWithContentsOfFile:", &initWithContentsOfFile)
        .method("count", &count)
        .method("objectForKey:", &objectForKey)
        .method("objectForKeyedSubscript:", &objectForKey)
        .method("valueForKey:", &valueForKey)
        .method("allKeys", &allKeys)
        .method("allValues", &allValues)
        .method("isEqual:", &isEqual)
        .method("isEqualToDictionary:", &isEqualToDictionary)
        .method("hash", &hash)
        .method("copy", &copy)
        .method("mutableCopy", &mutableCopy)
        .method("description", &description)
        .method("writeToFile:atomically:", &writeToFile)
        .registerClass();
}

}  // namespace

Class NSDictionary::cls() {
    static const Class registered = registerNSDictionary();
    return registered;
}

bool NSIsDictionary(id object) {
    return objc_isKindOfClass(object, NSDictionary::cls());
}

std::vector<NSDictionaryEntry> NSDictionaryEntries(id dictionary) {
    std::vector<NSDictionaryEntry> entries;
    // Pairs come out in insertion order; an object that is no dictionary gives an empty vector.
    if (const NSDictionary* source = asDictionary(dictionary)) {
        entries.reserve(source->entries.size());
        for (const auto& entry : source->entries) entries.emplace_back(entry.key, entry.value);
    }
    return entries;
}

namespace {

void addEntries(NSDictionary* dictionary, std::initializer_list<std::pair<id, id>> entries) {
    for (const auto& [key, value] : entries) {
        if (!key || !value) NSExceptionRaise(NSInvalidArgumentException, "dictionary entry with a nil key or value");
        // A key repeated in the list keeps its first position and takes the last value:
        // {a,1},{b,2},{a,3} gives a→3 then b→2.
        dictionary->set(key, value);
    }
}

}  // namespace

objc::Strong<NSDictionary> NSDictionaryWithEntries(std::initializer_list<std::pair<id, id>> entries) {
    objc::Strong<NSDictionary> dictionary = makeInstance<NSDictionary>(NSDictionary::cls());
    addEntries(dictionary, entries);
    return dictionary;
}

objc::Strong<NSMutableDictionary> NSMutableDictionaryWithEntries(std::initializer_list<std::pair<id, id>> entries) {
    objc::Strong<NSMutableDictionary> dictionary = makeInstance<NSMutableDictionary>(NSMutableDictionary::cls());
    addEntries(dictionary, entries);
    return dictionary;
}

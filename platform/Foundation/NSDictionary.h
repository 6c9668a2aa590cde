// NSDictionary and NSMutableDictionary. Keys are compared with isEqual: and
// hash and copied as they go in; entries keep the order in which they were
// first set, so files are written in the order code builds them.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

struct NSDictionary : objc_object {
    struct Entry {
        NSUInteger keyHash;
        objc::Strong<objc_object> key;
        objc::Strong<objc_object> value;
    };
    std::vector<Entry> entries;

    // The position of the entry whose key equals `key`.
    std::optional<size_t> find(id key) const;
    // Adds an entry at the end, or replaces the value of an existing one in
    // its place. Neither may be nil.
    void set(id key, id value);
    void removeAt(size_t position);

    static Class cls();
};

struct NSMutableDictionary : NSDictionary {
    static Class cls();
};

using NSDictionaryEntry = std::pair<objc::Strong<objc_object>, objc::Strong<objc_object>>;

// The entries of `dictionary` in order as they are now, each retained for
// the walk:
//   for (const auto& [key, value] : NSDictionaryEntries(dictionary)) ...
// Empty for nil or an object that is no dictionary.
std::vector<NSDictionaryEntry> NSDictionaryEntries(id dictionary);

// {key, value} pairs in order; nil keys or values are refused
// (NSInvalidArgumentException).
objc::Strong<NSDictionary> NSDictionaryWithEntries(std::initializer_list<std::pair<id, id>> entries);
objc::Strong<NSMutableDictionary> NSMutableDictionaryWithEntries(std::initializer_list<std::pair<id, id>> entries = {});

bool NSIsDictionary(id object);

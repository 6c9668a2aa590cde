// XML property lists read through libplist, and XML and binary written
// through it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// Nil when libplist cannot read `utf8` (XML without a byte-order mark), or
// when it must not be given it: nested deeper than the limit, or with a key
// that holds U+0000.
objc::Strong<objc_object> parseLibplistXML(std::string_view utf8, bool mutableContainers);

// libplist's own tree of `utf8` (a plist_t, freed with plist_free), for
// readers that convert only the parts they use; null where parseLibplistXML
// gives nil.
void* parseLibplistXMLTree(std::string_view utf8);

// The tree of property-list objects in libplist's form; null where
// serializeLibplist gives none.
void* libplistTreeOf(id object);

// One node of such a tree and everything under it as Foundation objects, as
// parseLibplistXML converts them; nil for a node no object stands for.
objc::Strong<objc_object> objectFromLibplistNode(void* node, bool mutableContainers);

// None when `object` is not made of property-list objects only, nests
// deeper than the limit, has a dictionary key that holds U+0000, or has a
// date outside the years 1000 to 9999 (XML could not spell it).
std::optional<std::string> serializeLibplist(id object, bool binary);

}  // namespace Foundation

// XML property lists read here rather than by libplist, for the documents
// libplist 2.2 cannot read whole: those holding U+0000 in a string (its
// reader copies text as C strings and zeroes everything after it).
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string_view>

struct NSDictionary;

namespace Foundation {

// The UID that a dictionary read from XML spells ({ CF$UID = n; } with a
// non-negative integer n); nil for any other dictionary.
objc::Strong<objc_object> xmlSpelledUID(NSDictionary* dictionary);

// Nil when `utf8` is no XML property list, or one that nests deeper than
// the limit or has a key that holds U+0000.
objc::Strong<objc_object> parseXMLPropertyList(std::string_view utf8, bool mutableContainers);

}  // namespace Foundation

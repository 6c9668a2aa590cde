// Binary property lists ("bplist00"), read here rather than by libplist:
// libplist 2.2 cuts strings at U+0000, aborts on a key that holds one, and
// recurses without bound.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string_view>

namespace Foundation {

// Nil when `bytes` hold no binary property list, or one that nests deeper
// than the limit, has a dictionary key that is no string or holds U+0000, a
// set, a null, an integer beyond 64 bits or a date outside the years 1000
// to 9999.
objc::Strong<objc_object> parseBinaryPropertyList(std::string_view bytes, bool mutableContainers);

}  // namespace Foundation

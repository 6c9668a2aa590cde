// XML and binary property lists, through libplist.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// Nil when libplist cannot read `bytes` (UTF-8 XML without a byte-order
// mark, or binary).
objc::Strong<objc_object> parseLibplist(std::string_view bytes, bool binary, bool mutableContainers);

// libplist's own tree of `bytes` (a plist_t, freed with plist_free), for
// readers that convert only the parts they use; null when libplist cannot
// read them.
void* parseLibplistTree(std::string_view bytes, bool binary);

// One node of such a tree and everything under it as Foundation objects, as
// parseLibplist converts them; nil for a node no object stands for.
objc::Strong<objc_object> objectFromLibplistNode(void* node, bool mutableContainers);

// None when `object` is not made of property-list objects only.
std::optional<std::string> serializeLibplist(id object, bool binary);

}  // namespace Foundation

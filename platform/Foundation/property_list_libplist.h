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

// None when `object` is not made of property-list objects only.
std::optional<std::string> serializeLibplist(id object, bool binary);

}  // namespace Foundation

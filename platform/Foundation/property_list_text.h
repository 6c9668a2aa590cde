// The text ("OpenStep") property-list format, as string tables and
// injection filters are often written:
//   { Filter = { Bundles = ( "com.apple.springboard" ); }; }
//   /* comment */ "KEY" = "value";   // a string table: a dictionary
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string_view>

namespace Foundation {

// Nil when `utf8` is not a property list in the text format.
objc::Strong<objc_object> parseTextPropertyList(std::string_view utf8, bool mutableContainers);

}  // namespace Foundation

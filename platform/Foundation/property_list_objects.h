// Property-list objects and the tree: the objects a node stands for, and
// the bytes that objects are written as. Writing refuses what the reading
// would refuse (property_list_tree.h), so that everything written reads
// again as it was.
#pragma once

#include <Foundation/property_list_tree.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>
#include <string>

namespace Foundation {

// The node and everything under it as Foundation objects: NSString,
// NSNumber, NSDate, NSData, NSKeyedArchiverUID, NSArray, NSDictionary.
objc::Strong<objc_object> objectFromPropertyListNode(PropertyListNode node, bool mutableContainers);

// None when `object` holds anything that no property list may hold
// (writablePropertyListType): anything but property-list objects, a
// dictionary key that is no string, nesting deeper than the limit, a date
// that is not a whole second of the years 1 to 9999, a dictionary that
// would read back as a UID. Text that is not well-formed UTF-8 is written
// with U+FFFD for each stray byte.
std::optional<std::string> xmlFromPropertyList(id object);
std::optional<std::string> binaryFromPropertyList(id object);

// One value's XML element, its lines indented by `depth` tabs after the
// first, appended to `out`; false (with `out` unspecified) where
// xmlFromPropertyList would give none.
bool appendXMLElement(std::string& out, id object, int depth);

// Text as XML character data (a string's or a key's), escaped as the
// writer escapes it.
void appendXMLText(std::string& out, std::string_view text);

}  // namespace Foundation

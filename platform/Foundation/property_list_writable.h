// What a written property list may hold: the one rule that every writer
// keeps, so that what it writes reads back unchanged (property_list_tree.h).
#pragma once

#include <Foundation/property_list_tree.h>
#include <objc/objc.h>

#include <optional>

namespace Foundation {

// The type that `object` is written as when `depth` containers lie around
// it; none for what no property list carries as it is: nil or an object of
// another class, a date that is not a whole second of the years 1 to 9999,
// a UID, array or dictionary inside propertyListMaximumNesting containers
// (XML spells a UID as a dictionary), a dictionary with a key that is no
// string, and a dictionary that would read back as a UID (its one entry
// "CF$UID" holding an integer of 0 or more).
std::optional<PropertyListType> writablePropertyListType(id object, int depth);

// A real as every format carries it: XML spells any NaN as "nan", so that
// each NaN, whatever its sign and payload, is the one NaN that reads back.
double writableReal(double value);

}  // namespace Foundation

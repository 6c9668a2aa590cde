// Private instance variables of host classes, found by name on the
// object's class at every use, never at a fixed offset.
#pragma once

#include <objc/objc.h>

#include <optional>

namespace mb {

// The object in the named ivar; none when the class has no such ivar.
std::optional<id> objectIvar(id object, const char* name);

}  // namespace mb

/*
 * Reads an object-typed ivar by finding its offset on the object's runtime class and loading the
 * pointer stored at that offset.
 */
#include "hooks/ivars.h"

#include <objc/runtime.h>

namespace mb {

std::optional<id> objectIvar(id object, const char* name) {
    Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    if (!ivar) return std::nullopt;
    return *reinterpret_cast<id*>(reinterpret_cast<char*>(object) + ivar_getOffset(ivar));
}

}  // namespace mb

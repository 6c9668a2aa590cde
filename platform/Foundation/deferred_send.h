// How the run loop delivers a message that code asked for earlier (a timer
// firing, a delayed perform, a notification): the selector may take the
// object or nothing, and may answer nothing or an object that is ignored.
#pragma once

#include <objc/objc.h>

namespace Foundation {

// [target sel:object], or [target sel] for a selector without arguments.
// A target that does not answer the selector, or whose method takes
// anything else, raises as a send would.
void sendDeferred(id target, SEL sel, id object);

}  // namespace Foundation

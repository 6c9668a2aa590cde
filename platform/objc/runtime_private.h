// What the runtime's own files share and nothing outside platform/objc
// calls.
#pragma once

#include <objc/objc.h>

namespace objc {

// The method that `cls` itself has for `sel`, not one it inherits.
Method ownMethod(Class cls, SEL sel);

// Empties the method cache of every class: after any change to a method
// list or an implementation, so that the next send finds it.
void flushCaches();

// Clears the weak references to an object whose last strong reference has
// gone, before it is deallocated.
void clearWeakReferences(id obj);

}  // namespace objc

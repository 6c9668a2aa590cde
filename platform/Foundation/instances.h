// How Foundation's own code makes and hands out instances, and what its
// collections share.
#pragma once

#include <Foundation/NSException.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <string>

namespace Foundation {

// A new instance of `cls` (which uses layout T), owned by the handle.
template <class T>
objc::Strong<T> makeInstance(Class cls) {
    return objc::Strong<T>::adopt(static_cast<T*>(class_createInstance(cls, 0)));
}

// Hands an object to the current autorelease pool: the +0 result of a
// convenience constructor.
template <class T>
T* autoreleased(objc::Strong<T> object) {
    return static_cast<T*>(objc_autorelease(object.leak()));
}

// "-[NSArray objectAtIndex:]", for exception reasons.
inline std::string methodName(id self, SEL sel) {
    Class cls = object_getClass(self);
    return std::string(class_isMetaClass(cls) ? "+[" : "-[") + class_getName(cls) + " " + sel_getName(sel) + "]";
}

// Element equality as collections see it.
inline bool objectsEqual(id a, id b) {
    return a == b || (a && b && msg<BOOL>(a, "isEqual:"_sel, b));
}

[[noreturn]] inline void raiseIndexBeyondBounds(id self, SEL sel, NSUInteger index, size_t count) {
    std::string reason = methodName(self, sel) + ": index " + std::to_string(index) + " beyond bounds ";
    reason += count == 0 ? "for empty array" : "[0 .. " + std::to_string(count - 1) + "]";
    NSExceptionRaise(NSRangeException, reason);
}

}  // namespace Foundation

/*
 * Creates instances with calloc and destroys them with free, running the class's C++ construct and
 * destruct hooks.
 */
#include <objc/class.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <cstdlib>

id class_createInstance(Class cls, size_t extraBytes) {
    if (!cls) return nullptr;
    void* memory = std::calloc(1, cls->instanceSize + extraBytes);
    // The hook runs before isa and the retain count are written.
    if (cls->cxxConstruct) cls->cxxConstruct(memory);
    auto* obj = static_cast<id>(memory);
    obj->isa = cls;
    obj->retainCount_ = 1;
    return obj;
}

id object_dispose(id obj) {
    if (!obj) return nullptr;
    if (obj->isa->cxxDestruct) obj->isa->cxxDestruct(obj);
    std::free(obj);
    return nullptr;
}

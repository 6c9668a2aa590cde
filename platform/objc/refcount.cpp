/*
 * Retain and release for counted objects. Immortal objects are skipped, and a count at or below
 * zero aborts the process. The last release clears weak references and then sends dealloc.
 */
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime_private.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void lifetimeError(const char* what, id obj) {
    std::fprintf(stderr, "objc: %s <%s %p>\n", what, object_getClassName(obj), static_cast<void*>(obj));
    std::abort();
}

}  // namespace

id objc_retain(id obj) {
    if (!obj || obj->retainCount_ == objc::immortal) return obj;
    if (obj->retainCount_ <= 0) lifetimeError("retain of an object that is being deallocated", obj);
    ++obj->retainCount_;
    return obj;
}

void objc_release(id obj) {
    if (!obj || obj->retainCount_ == objc::immortal) return;
    if (obj->retainCount_ <= 0) lifetimeError("release of an object that is being deallocated", obj);
    if (--obj->retainCount_ > 0) return;
    // The count stays at zero while dealloc runs, so a retain or release from inside dealloc
    // aborts.
    objc::clearWeakReferences(obj);
    msg<void>(obj, "dealloc"_sel);
}

intptr_t objc_retainCount(id obj) {
    return obj ? obj->retainCount_ : 0;
}

/*
 * Keeps each class's own method list, with encodings interned when a method is added so that sends
 * can compare them by pointer. Adding a method or setting an implementation flushes the method
 * caches, because cached entries copy the implementation and the encoding.
 */
#include <objc/class.h>
#include <objc/encoding.h>
#include <objc/runtime.h>
#include <objc/runtime_private.h>

namespace objc {

Method ownMethod(Class cls, SEL sel) {
    for (Method m : cls->methods)
        if (m->name == sel) return m;
    return nullptr;
}

}  // namespace objc

using objc::flushCaches;

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types) {
    // Fails only when the class itself already has the selector, so a superclass's method can
    // still be overridden.
    if (!cls || !name || !imp || objc::ownMethod(cls, name)) return NO;
    cls->methods.push_back(new objc_method{name, imp, objc::internEncoding(types)});
    flushCaches();
    return YES;
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types) {
    if (!cls || !name || !imp) return nullptr;
    // An existing method keeps its original encoding; types is used only when a method is added.
    if (Method own = objc::ownMethod(cls, name)) return method_setImplementation(own, imp);
    // Answers nullptr when nothing was replaced, including when the method is newly added.
    class_addMethod(cls, name, imp, types);
    return nullptr;
}

Method class_getInstanceMethod(Class cls, SEL name) {
    if (!cls || !name) return nullptr;
    return objc::lookUpMethod(cls, name);
}

Method class_getClassMethod(Class cls, SEL name) {
    if (!cls) return nullptr;
    // Class methods live in the metaclass, so they are looked up there as instance methods.
    return class_getInstanceMethod(cls->isa, name);
}

IMP class_getMethodImplementation(Class cls, SEL name) {
    Method m = class_getInstanceMethod(cls, name);
    return m ? m->imp : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL name) {
    return class_getInstanceMethod(cls, name) != nullptr;
}

SEL method_getName(Method m) {
    return m ? m->name : nullptr;
}

IMP method_getImplementation(Method m) {
    return m ? m->imp : nullptr;
}

IMP method_setImplementation(Method m, IMP imp) {
    if (!m || !imp) return nullptr;
    IMP previous = m->imp;
    m->imp = imp;
    flushCaches();
    return previous;
}

const char* method_getTypeEncoding(Method m) {
    return m ? m->types : nullptr;
}

/*
 * Builds the root class NSObject and the Protocol class from plain functions, each taking the
 * receiver and selector first, as message implementations do. Class methods receive the class
 * itself, while instance methods receive the object. rootClass registers NSObject once, on first
 * use. A load-time constructor calls rootClass before it registers Protocol as a subclass, so that
 * Protocol finds NSObject by name.
 */
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

id alloc(Class cls, SEL) {
    return class_createInstance(cls, 0);
}

// new sends alloc and then init through the runtime, so a subclass's overrides of either are used.
id newObject(Class cls, SEL) {
    return msg(msg(cls, "alloc"_sel), "init"_sel);
}

// Sent to a class, class answers that class itself, not its metaclass.
Class classOfClass(Class cls, SEL) {
    return cls;
}

Class superclassOfClass(Class cls, SEL) {
    return cls->superclass;
}

BOOL instancesRespondToSelector(Class cls, SEL, SEL sel) {
    return class_respondsToSelector(cls, sel);
}

BOOL isSubclassOfClass(Class cls, SEL, Class other) {
    // The walk starts at cls itself, so every class counts as a subclass of itself.
    for (Class c = cls; c; c = c->superclass)
        if (c == other) return YES;
    return NO;
}

BOOL classConformsToProtocol(Class cls, SEL, Protocol* proto) {
    return class_conformsToProtocol(cls, proto);
}

id init(id self, SEL) {
    return self;
}

void dealloc(id self, SEL) {
    object_dispose(self);
}

id retain(id self, SEL) {
    return objc_retain(self);
}

void release(id self, SEL) {
    objc_release(self);
}

id autorelease(id self, SEL) {
    return objc_autorelease(self);
}

NSUInteger retainCount(id self, SEL) {
    return static_cast<NSUInteger>(objc_retainCount(self));
}

id self(id self, SEL) {
    return self;
}

Class classOfObject(id self, SEL) {
    return object_getClass(self);
}

Class superclassOfObject(id self, SEL) {
    return object_getClass(self)->superclass;
}

// Equality is identity, and the hash is the address, so equal objects always hash alike.
BOOL isEqual(id self, SEL, id other) {
    return self == other;
}

NSUInteger hash(id self, SEL) {
    return reinterpret_cast<NSUInteger>(self);
}

BOOL respondsToSelector(id self, SEL, SEL sel) {
    return class_respondsToSelector(object_getClass(self), sel);
}

BOOL conformsToProtocol(id self, SEL, Protocol* proto) {
    return class_conformsToProtocol(object_getClass(self), proto);
}

BOOL isKindOfClass(id self, SEL, Class cls) {
    return objc_isKindOfClass(self, cls);
}

// Exact class only: an instance of a subclass answers NO.
BOOL isMemberOfClass(id self, SEL, Class cls) {
    return object_getClass(self) == cls;
}

// performSelector: answers objects; a method without a result answers nil.
template <class... A>
id perform(id self, SEL sel, A... args) {
    // Found through the class's cache, then its superclass chain; a selector that no class in the
    // chain answers goes to unrecognizedSelector.
    Method method = objc::lookUpMethod(object_getClass(self), sel);
    if (!method) objc::unrecognizedSelector(self, sel);
    // The encoding's first character is the return type; a method marked 'v' is called as void and
    // answered with nil, so no result it never returned is read.
    if (method->types[0] == 'v') {
        objc::invoke<void>(method, self, sel, args...);
        return nil;
    }
    // Every method not marked void is called as one that returns an object.
    return objc::invoke<id>(method, self, sel, args...);
}

id performSelector(id self, SEL, SEL sel) {
    return perform(self, sel);
}

id performSelectorWithObject(id self, SEL, SEL sel, id object) {
    return perform(self, sel, object);
}

id performSelectorWithObjects(id self, SEL, SEL sel, id first, id second) {
    return perform(self, sel, first, second);
}

Class registerRoot() {
    // NSObject has no superclass; the cast picks the constructor taking a Class, since a bare
    // nullptr would match the one taking a name as well.
    return objc::ClassBuilder<>("NSObject", static_cast<Class>(nullptr))
        .classMethod("alloc", &alloc)
        .classMethod("new", &newObject)
        .classMethod("class", &classOfClass)
        .classMethod("superclass", &superclassOfClass)
        .classMethod("instancesRespondToSelector:", &instancesRespondToSelector)
        .classMethod("isSubclassOfClass:", &isSubclassOfClass)
        .classMethod("conformsToProtocol:", &classConformsToProtocol)
        .method("init", &init)
        .method("dealloc", &dealloc)
        .method("retain", &retain)
        .method("release", &release)
        .method("autorelease", &autorelease)
        .method("retainCount", &retainCount)
        .method("self", &self)
        .method("class", &classOfObject)
        .method("superclass", &superclassOfObject)
        .method("isEqual:", &isEqual)
        .method("hash", &hash)
        .method("respondsToSelector:", &respondsToSelector)
        .method("conformsToProtocol:", &conformsToProtocol)
        .method("isKindOfClass:", &isKindOfClass)
        .method("isMemberOfClass:", &isMemberOfClass)
        .method("performSelector:", &performSelector)
        .method("performSelector:withObject:", &performSelectorWithObject)
        .method("performSelector:withObject:withObject:", &performSelectorWithObjects)
        .registerClass();
}

__attribute__((constructor(102))) void registerRootClasses() {
    objc::rootClass();
    objc::ClassBuilder<>("Protocol", "NSObject").registerClass();
}

}  // namespace

namespace objc {

Class rootClass() {
    // A function-local static, so registration happens once, even when rootClass is first called
    // before the load-time constructor.
    static const Class root = registerRoot();
    return root;
}

}  // namespace objc

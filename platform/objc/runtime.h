// The runtime's C interface, as the phone's code calls it.
#pragma once

#include <objc/objc.h>

extern "C" {

SEL sel_registerName(const char* name);
SEL sel_getUid(const char* name);
const char* sel_getName(SEL sel);

// Answers only registered classes; an allocated pair stays hidden until objc_registerClassPair.
Class objc_getClass(const char* name);
// Answers the same as objc_getClass.
Class objc_lookUpClass(const char* name);
Class objc_getMetaClass(const char* name);
// extraBytes is ignored; answers nullptr for a null name or a name already taken.
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
void objc_registerClassPair(Class cls);

Class object_getClass(id obj);
const char* object_getClassName(id obj);
// Reads or writes the id stored at the ivar's offset, with no retain or release.
id object_getIvar(id obj, Ivar ivar);
void object_setIvar(id obj, Ivar ivar, id value);

const char* class_getName(Class cls);
Class class_getSuperclass(Class cls);
BOOL class_isMetaClass(Class cls);
size_t class_getInstanceSize(Class cls);
// extraBytes is added to the class's instance size; the object starts with a retain count of 1.
id class_createInstance(Class cls, size_t extraBytes);
id object_dispose(id obj);

// Refuses a selector that the class itself already has; class_replaceMethod changes an existing
// one.
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types);
Method class_getInstanceMethod(Class cls, SEL name);
Method class_getClassMethod(Class cls, SEL name);
IMP class_getMethodImplementation(Class cls, SEL name);
BOOL class_respondsToSelector(Class cls, SEL name);
SEL method_getName(Method m);
IMP method_getImplementation(Method m);
IMP method_setImplementation(Method m, IMP imp);
const char* method_getTypeEncoding(Method m);

// alignment is the log2 of the byte alignment; fails once the class is registered, and on a
// metaclass.
BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types);
Ivar class_getInstanceVariable(Class cls, const char* name);
ptrdiff_t ivar_getOffset(Ivar ivar);
const char* ivar_getName(Ivar ivar);
const char* ivar_getTypeEncoding(Ivar ivar);

// Records only the name; a duplicate answers NO.
BOOL class_addProperty(Class cls, const char* name);

Protocol* objc_getProtocol(const char* name);
Protocol* objc_allocateProtocol(const char* name);
void objc_registerProtocol(Protocol* proto);
const char* protocol_getName(Protocol* proto);
BOOL class_addProtocol(Class cls, Protocol* proto);
// Walks the superclasses too.
BOOL class_conformsToProtocol(Class cls, Protocol* proto);

// Whether `obj` is an instance of `cls` or of a subclass of it.
BOOL objc_isKindOfClass(id obj, Class cls);
}

namespace objc {
// The class of the root object, NSObject.
Class rootClass();
}  // namespace objc

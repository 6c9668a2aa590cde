/*
 * Adds instance variables to unregistered classes, placing each at the next aligned offset past
 * the current instance size. It also reads and writes id-valued slots at those offsets.
 */
#include <objc/class.h>
#include <objc/runtime.h>

BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types) {
    if (!cls || !name || (cls->flags & OBJC_CLASS_REGISTERED) || class_isMetaClass(cls)) return NO;
    if (class_getInstanceVariable(cls, name)) return NO;
    // alignment is a power-of-two exponent. With instanceSize 12 and alignment 3, align is 8, the
    // offset rounds up to 16, and instanceSize becomes 16 plus size.
    size_t align = size_t{1} << alignment;
    size_t offset = (cls->instanceSize + align - 1) / align * align;
    cls->ivars.push_back(new objc_ivar{name, types ? types : "", static_cast<ptrdiff_t>(offset), size});
    cls->instanceSize = offset + size;
    return YES;
}

Ivar class_getInstanceVariable(Class cls, const char* name) {
    if (!name) return nullptr;
    // Superclasses are searched too, so a subclass cannot reuse an inherited ivar name.
    for (Class c = cls; c; c = c->superclass)
        for (const objc_ivar* ivar : c->ivars)
            if (ivar->name == name) return ivar;
    return nullptr;
}

ptrdiff_t ivar_getOffset(Ivar ivar) {
    return ivar ? ivar->offset : 0;
}

const char* ivar_getName(Ivar ivar) {
    return ivar ? ivar->name.c_str() : nullptr;
}

const char* ivar_getTypeEncoding(Ivar ivar) {
    return ivar ? ivar->type.c_str() : nullptr;
}

id object_getIvar(id obj, Ivar ivar) {
    if (!obj || !ivar) return nullptr;
    return *reinterpret_cast<id*>(reinterpret_cast<char*>(obj) + ivar->offset);
}

void object_setIvar(id obj, Ivar ivar, id value) {
    if (!obj || !ivar) return;
    *reinterpret_cast<id*>(reinterpret_cast<char*>(obj) + ivar->offset) = value;
}

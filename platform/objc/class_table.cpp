/*
 * Keeps one process-wide table from names to classes behind one mutex. objc_allocateClassPair
 * builds a class and its metaclass and enters the class at once, but objc_getClass and its
 * wrappers hide it until objc_registerClassPair sets the registered flag on both. Allocation links
 * each metaclass to its superclass's metaclass and points its isa at the root metaclass. A new
 * class starts with its superclass's instance size and C++ construct and destruct hooks.
 */
#include <objc/class.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct ClassTable {
    std::mutex mutex;
    std::unordered_map<std::string, Class> byName;  // registered and allocated pairs
};

ClassTable& classes() {
    // Allocated and never deleted, so the table is not destroyed at exit.
    static auto* table = new ClassTable;
    return *table;
}

}  // namespace

Class objc_getClass(const char* name) {
    if (!name) return nullptr;
    auto& table = classes();
    std::lock_guard lock(table.mutex);
    auto it = table.byName.find(name);
    // A name held by an allocated but unregistered pair answers nullptr here, yet it still blocks
    // a second allocation under that name.
    if (it == table.byName.end() || !(it->second->flags & OBJC_CLASS_REGISTERED)) return nullptr;
    return it->second;
}

Class objc_lookUpClass(const char* name) {
    return objc_getClass(name);
}

Class objc_getMetaClass(const char* name) {
    Class cls = objc_getClass(name);
    return cls ? cls->isa : nullptr;
}

Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes) {
    (void)extraBytes;
    if (!name) return nullptr;
    auto& table = classes();
    std::lock_guard lock(table.mutex);
    // A name already in the table fails, whether it is registered or not.
    if (table.byName.count(name)) return nullptr;

    auto* meta = new objc_class;
    auto* cls = new objc_class;
    meta->retainCount_ = objc::immortal;
    cls->retainCount_ = objc::immortal;
    meta->name = name;
    meta->flags = OBJC_CLASS_META;
    cls->name = name;
    cls->isa = meta;
    cls->superclass = superclass;
    if (superclass) {
        meta->superclass = superclass->isa;
        Class rootMeta = superclass->isa;
        while (rootMeta->isa != rootMeta) rootMeta = rootMeta->isa;
        meta->isa = rootMeta;
        cls->instanceSize = superclass->instanceSize;
        cls->cxxConstruct = superclass->cxxConstruct;
        cls->cxxDestruct = superclass->cxxDestruct;
    } else {
        // A root class: its metaclass inherits from the class itself, so class
        // methods fall back to the root's instance methods.
        meta->superclass = cls;
        meta->isa = meta;
    }
    // Instances of a metaclass are class objects, so its instance size is that of objc_class.
    meta->instanceSize = sizeof(objc_class);
    table.byName.emplace(name, cls);
    return cls;
}

void objc_registerClassPair(Class cls) {
    if (!cls) return;
    cls->flags |= OBJC_CLASS_REGISTERED;
    cls->isa->flags |= OBJC_CLASS_REGISTERED;
}

Class object_getClass(id obj) {
    return obj ? obj->isa : nullptr;
}

const char* object_getClassName(id obj) {
    return obj ? obj->isa->name.c_str() : "nil";
}

const char* class_getName(Class cls) {
    return cls ? cls->name.c_str() : "nil";
}

Class class_getSuperclass(Class cls) {
    return cls ? cls->superclass : nullptr;
}

BOOL class_isMetaClass(Class cls) {
    return cls && (cls->flags & OBJC_CLASS_META);
}

size_t class_getInstanceSize(Class cls) {
    return cls ? cls->instanceSize : 0;
}

BOOL class_addProperty(Class cls, const char* name) {
    if (!cls || !name) return NO;
    for (const auto& existing : cls->properties)
        if (existing == name) return NO;
    cls->properties.emplace_back(name);
    return YES;
}

BOOL objc_isKindOfClass(id obj, Class cls) {
    if (!obj) return NO;
    for (Class c = obj->isa; c; c = c->superclass)
        if (c == cls) return YES;
    return NO;
}

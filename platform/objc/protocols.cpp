/*
 * Keeps one process-wide table from names to protocols under one mutex. A protocol is entered when
 * it is allocated, but objc_getProtocol finds it only after it is registered. Conformance walks
 * the superclass chain and compares protocol pointers, so a class conforms to any protocol that
 * one of its superclasses adopted.
 */
#include <objc/class.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct ProtocolTable {
    std::mutex mutex;
    std::unordered_map<std::string, Protocol*> byName;  // allocated or registered
};

ProtocolTable& protocols() {
    static auto* table = new ProtocolTable;
    return *table;
}

}  // namespace

Protocol* objc_getProtocol(const char* name) {
    if (!name) return nullptr;
    auto& table = protocols();
    std::lock_guard lock(table.mutex);
    auto it = table.byName.find(name);
    return it != table.byName.end() && it->second->registered ? it->second : nullptr;
}

Protocol* objc_allocateProtocol(const char* name) {
    if (!name) return nullptr;
    auto& table = protocols();
    std::lock_guard lock(table.mutex);
    if (table.byName.count(name)) return nullptr;
    auto* proto = new objc_protocol;
    // Uses whatever class named Protocol is registered at this moment, and nullptr if there is
    // none yet.
    proto->isa = objc_getClass("Protocol");
    // Immortal, so retain and release skip it.
    proto->retainCount_ = objc::immortal;
    proto->name = name;
    table.byName.emplace(name, proto);
    return proto;
}

void objc_registerProtocol(Protocol* proto) {
    if (proto) proto->registered = true;
}

const char* protocol_getName(Protocol* proto) {
    return proto ? proto->name.c_str() : nullptr;
}

BOOL class_conformsToProtocol(Class cls, Protocol* proto) {
    if (!cls || !proto) return NO;
    for (Class c = cls; c; c = c->superclass)
        for (Protocol* p : c->protocols)
            if (p == proto) return YES;
    return NO;
}

BOOL class_addProtocol(Class cls, Protocol* proto) {
    if (!cls || !proto) return NO;
    // Only the class's own list is checked, so adopting a protocol that a superclass already
    // adopted succeeds.
    for (Protocol* p : cls->protocols)
        if (p == proto) return NO;
    cls->protocols.push_back(proto);
    return YES;
}

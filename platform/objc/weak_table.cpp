#include <objc/refcount.h>
#include <objc/runtime_private.h>

#include <unordered_map>
#include <unordered_set>

namespace objc {

namespace {

// Object -> the weak slots that point at it.
std::unordered_map<id, std::unordered_set<id*>>& weakTable() {
    static auto* table = new std::unordered_map<id, std::unordered_set<id*>>;
    return *table;
}

void unregister(id* location) {
    if (!*location) return;
    auto& table = weakTable();
    auto it = table.find(*location);
    if (it == table.end()) return;
    it->second.erase(location);
    if (it->second.empty()) table.erase(it);
}

}  // namespace

void clearWeakReferences(id obj) {
    auto& table = weakTable();
    auto it = table.find(obj);
    if (it == table.end()) return;
    for (id* location : it->second) *location = nullptr;
    table.erase(it);
}

}  // namespace objc

id objc_initWeak(id* location, id obj) {
    *location = nullptr;
    return objc_storeWeak(location, obj);
}

id objc_storeWeak(id* location, id obj) {
    objc::unregister(location);
    // An object already on its way out cannot be referenced any more.
    if (obj && obj->retainCount_ <= 0 && obj->retainCount_ != objc::immortal) obj = nullptr;
    *location = obj;
    if (obj && obj->retainCount_ != objc::immortal) objc::weakTable()[obj].insert(location);
    return obj;
}

id objc_loadWeak(id* location) {
    return *location;
}

void objc_destroyWeak(id* location) {
    objc::unregister(location);
    *location = nullptr;
}

#include <objc/class.h>
#include <objc/runtime.h>

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// Each selector takes a slot of a cache entry's size, and those registered
// one after another lie one after another, as the method caches' hash
// expects.
struct alignas(sizeof(objc_cache_entry)) objc_selector {
    std::string name;
};
static_assert(sizeof(objc_selector) == sizeof(objc_cache_entry));

namespace {

struct SelectorTable {
    std::mutex mutex;
    std::deque<objc_selector> selectors;
    std::unordered_map<std::string_view, const objc_selector*> byName;  // names kept by the selectors
};

SelectorTable& selectors() {
    static auto* table = new SelectorTable;
    return *table;
}

}  // namespace

SEL sel_registerName(const char* name) {
    if (!name) return nullptr;
    SelectorTable& table = selectors();
    std::lock_guard lock(table.mutex);
    if (auto it = table.byName.find(name); it != table.byName.end()) return it->second;
    const objc_selector& sel = table.selectors.emplace_back(objc_selector{name});
    table.byName.emplace(sel.name, &sel);
    return &sel;
}

SEL sel_getUid(const char* name) {
    return sel_registerName(name);
}

const char* sel_getName(SEL sel) {
    return sel ? sel->name.c_str() : "<null selector>";
}

#include <objc/class.h>
#include <objc/runtime.h>
#include <objc/selector_literal.h>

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

struct HashedName {
    std::string_view name;
    uint64_t hash;
};

// Looks names up by their hash when the caller knows it already.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return objc::selectorNameHash(name); }
    size_t operator()(const HashedName& name) const { return name.hash; }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const HashedName& a, std::string_view b) const { return a.name == b; }
    bool operator()(std::string_view a, const HashedName& b) const { return a == b.name; }
};

struct SelectorTable {
    std::mutex mutex;
    std::deque<objc_selector> selectors;
    // The names are kept by the selectors.
    std::unordered_map<std::string_view, const objc_selector*, NameHash, NameEqual> byName;
};

SelectorTable& selectors() {
    static auto* table = new SelectorTable;
    return *table;
}

}  // namespace

namespace objc {

SEL registerSelector(std::string_view name, uint64_t hash) {
    SelectorTable& table = selectors();
    std::lock_guard lock(table.mutex);
    if (auto it = table.byName.find(HashedName{name, hash}); it != table.byName.end()) return it->second;
    const objc_selector& sel = table.selectors.emplace_back(objc_selector{std::string(name)});
    table.byName.emplace(sel.name, &sel);
    return &sel;
}

}  // namespace objc

SEL sel_registerName(const char* name) {
    if (!name) return nullptr;
    std::string_view view(name);
    return objc::registerSelector(view, objc::selectorNameHash(view));
}

SEL sel_getUid(const char* name) {
    return sel_registerName(name);
}

const char* sel_getName(SEL sel) {
    return sel ? sel->name.c_str() : "<null selector>";
}

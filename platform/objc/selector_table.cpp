#include <objc/runtime.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// Aligned as the method caches' hash expects.
struct alignas(16) objc_selector {
    std::string name;
};

namespace {

struct SelectorTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<objc_selector>> byName;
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
    auto& slot = table.byName[name];
    if (!slot) slot = std::make_unique<objc_selector>(objc_selector{name});
    return slot.get();
}

SEL sel_getUid(const char* name) {
    return sel_registerName(name);
}

const char* sel_getName(SEL sel) {
    return sel ? sel->name.c_str() : "<null selector>";
}

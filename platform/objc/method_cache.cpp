#include <objc/class.h>
#include <objc/message.h>
#include <objc/runtime_private.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace objc {

objc_cache_entry emptyCacheEntries[1] = {};

namespace {

constexpr uint32_t firstHomeEntries = 16;
constexpr uint32_t spareEntries = 8;

// The caches that took an entry since the last flush: a flush empties only
// these, as most classes have not answered a message yet when methods are
// added at start-up.
constinit objc_cache* filledCaches = nullptr;

uint32_t homeEntries(const objc_cache& cache) {
    return cache.mask / sizeof(objc_cache_entry) + 1;
}

size_t tableEntries(const objc_cache& cache) {
    return homeEntries(cache) + spareEntries;
}

void allocateTable(objc_cache& cache, uint32_t homes) {
    cache.mask = (homes - 1) * sizeof(objc_cache_entry);
    cache.entries = static_cast<objc_cache_entry*>(std::calloc(tableEntries(cache), sizeof(objc_cache_entry)));
}

// The first empty entry from the selector's home on; none when that would
// be the last entry, which stays empty.
objc_cache_entry* freeEntry(objc_cache& cache, SEL sel) {
    auto* entry = const_cast<objc_cache_entry*>(homeEntry(cache, sel));
    objc_cache_entry* last = cache.entries + tableEntries(cache) - 1;
    for (; entry->sel; ++entry)
        if (entry + 1 == last) return nullptr;
    return entry;
}

// Moves the entries into a table with twice the home entries (or more,
// until every entry has its place).
void grow(objc_cache& cache) {
    objc_cache_entry* old = cache.entries;
    size_t oldEntries = tableEntries(cache);
    for (uint32_t homes = homeEntries(cache) * 2;; homes *= 2) {
        allocateTable(cache, homes);
        bool placed = true;
        for (size_t i = 0; i < oldEntries && placed; ++i) {
            if (!old[i].sel) continue;
            objc_cache_entry* entry = freeEntry(cache, old[i].sel);
            if (entry) *entry = old[i];
            placed = entry != nullptr;
        }
        if (placed) break;
        std::free(cache.entries);
    }
    std::free(old);
}

// Kept at most half full, so that most selectors sit in their home entry.
objc_cache_entry& insert(objc_cache& cache, const objc_cache_entry& added) {
    if (cache.entries == emptyCacheEntries) allocateTable(cache, firstHomeEntries);
    if (cache.occupied == 0) cache.nextFilled = std::exchange(filledCaches, &cache);
    if (2 * (cache.occupied + 1) > homeEntries(cache)) grow(cache);
    objc_cache_entry* entry;
    while (!(entry = freeEntry(cache, added.sel))) grow(cache);
    *entry = added;
    ++cache.occupied;
    return *entry;
}

// The cache's entry for `sel`, made from a walk up the superclass chain
// when the cache lacks one. Misses are cached too, so that
// respondsToSelector: stays cheap.
const objc_cache_entry& cacheEntry(Class cls, SEL sel) {
    for (const objc_cache_entry* entry = homeEntry(cls->cache, sel); entry->sel; ++entry)
        if (entry->sel == sel) return *entry;
    Method found = nullptr;
    for (Class c = cls; c && !found; c = c->superclass) found = ownMethod(c, sel);
    if (!found) return insert(cls->cache, {sel, nullptr, nullptr, nullptr});
    return insert(cls->cache, {sel, found->types, found->imp, found});
}

}  // namespace

Method lookUpMethodSlow(Class cls, SEL sel) {
    if (!sel) return nullptr;
    return cacheEntry(cls, sel).method;
}

IMP lookUpImpSlow(Class cls, SEL sel, Signature& signature, id self) {
    if (!sel) unrecognizedSelector(self, sel);
    const objc_cache_entry& entry = cacheEntry(cls, sel);
    if (!entry.method) unrecognizedSelector(self, sel);
    const char* sentAs = signatureEncoding(signature);
    if (entry.types != sentAs) encodingMismatch(self, sel, entry.method, sentAs);
    return entry.imp;
}

void flushCaches() {
    for (objc_cache* cache = std::exchange(filledCaches, nullptr); cache;
         cache = std::exchange(cache->nextFilled, nullptr)) {
        std::memset(static_cast<void*>(cache->entries), 0, tableEntries(*cache) * sizeof(objc_cache_entry));
        cache->occupied = 0;
    }
}

}  // namespace objc

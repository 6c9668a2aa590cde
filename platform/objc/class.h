// Layout of classes, methods and ivars. Public so that message sends can
// probe a class's method cache inline.
#pragma once

#include <objc/encoding.h>
#include <objc/objc.h>

#include <string>
#include <vector>

struct objc_method {
    SEL name;
    IMP imp;
    const char* types;  // interned, normalised (no offsets)
};

struct objc_ivar {
    std::string name;
    std::string type;
    ptrdiff_t offset;
    size_t size;
};

// A selector's method as lookups found it (none for a selector that no
// class in the chain answers), with the signature that sends last checked it
// against: a send made with that signature calls `imp` without checking
// again.
struct objc_cache_entry {
    SEL sel;
    objc::Signature* checked;
    IMP imp;
    Method method;
};

namespace objc {
// The table of a cache that holds nothing yet: every probe misses.
extern objc_cache_entry emptyCacheEntries[1];
}  // namespace objc

// Open-addressed cache keyed by the selector's address. Every change to any
// method list empties all caches.
struct objc_cache {
    uint32_t mask = 0;
    uint32_t occupied = 0;
    objc_cache_entry* entries = objc::emptyCacheEntries;
};

enum : uint32_t {
    OBJC_CLASS_META = 1u << 0,
    OBJC_CLASS_REGISTERED = 1u << 1,
};

struct objc_class : objc_object {
    Class superclass = nullptr;
    std::string name;
    uint32_t flags = 0;
    objc_cache cache;
    size_t instanceSize = sizeof(objc_object);
    std::vector<Method> methods;
    std::vector<objc_ivar*> ivars;
    std::vector<Protocol*> protocols;
    std::vector<std::string> properties;
    // Construct and destroy the C++ part of an instance; inherited from the
    // nearest class that was declared from C++.
    void (*cxxConstruct)(void*) = nullptr;
    void (*cxxDestruct)(void*) = nullptr;
};

struct objc_protocol : objc_object {
    std::string name;
    bool registered = false;
};

namespace objc {

Method lookUpMethodSlow(Class cls, SEL sel);

// The implementation that a send of `sel` with `signature` to an instance
// of `cls` calls, once the signature has been checked against the method's
// type encoding; throws for a selector the chain lacks and for a mismatch.
IMP lookUpImpSlow(Class cls, SEL sel, Signature& signature, id self);

// Empties the method cache of every class.
void flushCaches();
// Called when an empty cache takes its first entry, so that the next flush
// empties it.
void noteCacheFilled(objc_cache& cache);

// Selectors are 16-byte aligned, so the low four bits carry nothing.
inline uint32_t cacheHash(SEL sel) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(sel) >> 4);
}

// Finds the method that answers `sel` for instances of `cls`, walking the
// superclass chain; none when no class in the chain has it.
inline Method lookUpMethod(Class cls, SEL sel) {
    const objc_cache& cache = cls->cache;
    for (uint32_t i = cacheHash(sel) & cache.mask;; i = (i + 1) & cache.mask) {
        const objc_cache_entry& entry = cache.entries[i];
        if (entry.sel == sel) return entry.method;
        if (!entry.sel) break;
    }
    return lookUpMethodSlow(cls, sel);
}

// Probes the cache for a send of `sel` made with `signature`: `hit` gets the
// implementation when a send with that signature has been checked already,
// `miss` runs otherwise. Both are inlined, so that a caller can end either
// way in a jump.
template <class Hit, class Miss>
[[gnu::always_inline]] inline decltype(auto) probeCache(Class cls, SEL sel, const Signature& signature, Hit&& hit,
                                                        Miss&& miss) {
    const objc_cache& cache = cls->cache;
    uint32_t i = cacheHash(sel) & cache.mask;
    for (;;) {
        const objc_cache_entry& entry = cache.entries[i];
        if (entry.sel == sel) [[likely]] {
            if (entry.checked == &signature) [[likely]] return hit(entry.imp);
            break;
        }
        if (!entry.sel) break;
        i = (i + 1) & cache.mask;
    }
    return miss();
}

// The implementation to call for a send of `sel` made with `signature`.
[[gnu::always_inline]] inline IMP lookUpImp(Class cls, SEL sel, Signature& signature, id self) {
    return probeCache(
        cls, sel, signature, [](IMP imp) __attribute__((always_inline)) { return imp; },
        [&]() __attribute__((always_inline)) { return lookUpImpSlow(cls, sel, signature, self); });
}

}  // namespace objc

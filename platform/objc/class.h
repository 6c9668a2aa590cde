// Layout of classes, methods and ivars. Public so that message sends can
// probe a class's method cache inline.
//
// The method caches take no lock: sends, and changes to methods (which
// empty the caches), are made on the process's main thread only, as the
// phone's interface code does. Looking up classes and selectors by name
// may happen on any thread.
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
// class in the chain answers), with the method's type encoding, which a
// send's signature must have.
struct objc_cache_entry {
    SEL sel;
    const char* types;  // none for a selector the chain lacks
    IMP imp;
    Method method;
};

namespace objc {
// The table of a cache that holds nothing yet: every probe misses.
extern objc_cache_entry emptyCacheEntries[1];
}  // namespace objc

// Open-addressed cache keyed by the selector's address, probed forwards
// from the selector's home entry up to the first empty one; the table ends
// in spare entries, the last always empty, so that a probe never wraps.
// Every change to any method list empties all caches.
struct objc_cache {
    uint32_t mask = 0;  // (home entries - 1) * sizeof(objc_cache_entry)
    uint32_t occupied = 0;
    objc_cache_entry* entries = objc::emptyCacheEntries;
    objc_cache* nextFilled = nullptr;  // among the caches that took entries since the last flush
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

// The method that answers `sel` for instances of `cls`, when the cache
// lacks it.
Method lookUpMethodSlow(Class cls, SEL sel);

// The implementation that a send of `sel` with `signature` to an instance
// of `cls` calls, when the cache lacks the selector or the signature's
// encoding is not yet known; throws for a selector the chain lacks and for
// a signature that does not match the method's type encoding.
IMP lookUpImpSlow(Class cls, SEL sel, Signature& signature, id self);

// The byte offset of the selector's home entry, before masking. Selectors
// are laid out one after another as they are registered, each in a slot of
// the cache entry's size, so an address counts selectors; multiplying the
// count by an odd constant spreads the selectors that a class registered
// together over the table, and those it shares with others among them.
inline uint32_t cacheHash(SEL sel) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(sel)) * 0x9E3779B9u;
}

inline const objc_cache_entry* homeEntry(const objc_cache& cache, SEL sel) {
    return reinterpret_cast<const objc_cache_entry*>(reinterpret_cast<const char*>(cache.entries) +
                                                     (cacheHash(sel) & cache.mask));
}

// Finds the method that answers `sel` for instances of `cls`, walking the
// superclass chain; none when no class in the chain has it.
inline Method lookUpMethod(Class cls, SEL sel) {
    for (const objc_cache_entry* entry = homeEntry(cls->cache, sel); entry->sel; ++entry)
        if (entry->sel == sel) return entry->method;
    return lookUpMethodSlow(cls, sel);
}

// Probes the cache for a send of `sel` made with `signature`: `hit` gets the
// implementation when the method's encoding is the signature's, `miss` runs
// otherwise. Both are inlined, so that a caller can end either way in a
// jump.
template <class Hit, class Miss>
[[gnu::always_inline]] inline decltype(auto) probeCache(Class cls, SEL sel, const Signature& signature, Hit&& hit,
                                                        Miss&& miss) {
    const objc_cache_entry* entry = homeEntry(cls->cache, sel);
    if (entry->sel != sel) [[unlikely]] {
        do {
            if (!entry->sel) return miss();
        } while ((++entry)->sel != sel);
    }
    if (entry->types == signature.encoding.load(std::memory_order_relaxed)) [[likely]]
        return hit(entry->imp);
    return miss();
}

// The implementation to call for a send of `sel` made with `signature`.
[[gnu::always_inline]] inline IMP lookUpImp(Class cls, SEL sel, Signature& signature, id self) {
    return probeCache(
        cls, sel, signature, [](IMP imp) __attribute__((always_inline)) { return imp; },
        [&]() __attribute__((always_inline)) { return lookUpImpSlow(cls, sel, signature, self); });
}

}  // namespace objc

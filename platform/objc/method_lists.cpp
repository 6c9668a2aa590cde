#include <objc/class.h>
#include <objc/message.h>
#include <objc/encoding.h>
#include <objc/runtime.h>

#include <algorithm>
#include <cstdlib>

namespace objc {

objc_cache_entry emptyCacheEntries[1] = {};

namespace {

Method ownMethod(Class cls, SEL sel) {
    for (Method m : cls->methods)
        if (m->name == sel) return m;
    return nullptr;
}

objc_cache_entry& cacheInsert(Class cls, SEL sel, Method method) {
    objc_cache& cache = cls->cache;
    if (cache.occupied == 0) noteCacheFilled(cache);
    if (cache.entries == emptyCacheEntries) {
        cache.mask = 15;
        cache.entries = static_cast<objc_cache_entry*>(std::calloc(cache.mask + 1, sizeof(objc_cache_entry)));
        cache.occupied = 0;
    }
    if ((cache.occupied + 1) * 4 > (cache.mask + 1) * 3) {
        // Grow and start over; the entries refill as messages arrive.
        std::free(cache.entries);
        cache.mask = cache.mask * 2 + 1;
        cache.entries = static_cast<objc_cache_entry*>(std::calloc(cache.mask + 1, sizeof(objc_cache_entry)));
        cache.occupied = 0;
    }
    uint32_t i = cacheHash(sel) & cache.mask;
    while (cache.entries[i].sel) i = (i + 1) & cache.mask;
    cache.entries[i] = {sel, nullptr, method ? method->imp : nullptr, method};
    ++cache.occupied;
    return cache.entries[i];
}

objc_cache_entry& cacheEntry(Class cls, SEL sel) {
    objc_cache& cache = cls->cache;
    for (uint32_t i = cacheHash(sel) & cache.mask;; i = (i + 1) & cache.mask) {
        objc_cache_entry& entry = cache.entries[i];
        if (entry.sel == sel) return entry;
        if (!entry.sel) break;
    }
    Method found = nullptr;
    for (Class c = cls; c && !found; c = c->superclass) found = ownMethod(c, sel);
    return cacheInsert(cls, sel, found);
}

}  // namespace

// Misses are cached too, so that respondsToSelector: stays cheap.
Method lookUpMethodSlow(Class cls, SEL sel) {
    return cacheEntry(cls, sel).method;
}

IMP lookUpImpSlow(Class cls, SEL sel, Signature& signature, id self) {
    objc_cache_entry& entry = cacheEntry(cls, sel);
    if (!entry.method) unrecognizedSelector(self, sel);
    const char* sentAs = signatureEncoding(signature);
    if (entry.method->types != sentAs) encodingMismatch(self, sel, entry.method, sentAs);
    entry.checked = &signature;
    return entry.imp;
}

void flushCache(objc_cache& cache) {
    if (cache.entries == emptyCacheEntries) return;
    std::fill_n(cache.entries, cache.mask + 1, objc_cache_entry{});
    cache.occupied = 0;
}

}  // namespace objc

using objc::flushCaches;

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types) {
    if (!cls || !name || !imp) return NO;
    for (Method m : cls->methods)
        if (m->name == name) return NO;
    cls->methods.push_back(new objc_method{name, imp, objc::internEncoding(types)});
    flushCaches();
    return YES;
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types) {
    if (!cls || !name || !imp) return nullptr;
    for (Method m : cls->methods)
        if (m->name == name) return method_setImplementation(m, imp);
    class_addMethod(cls, name, imp, types);
    return nullptr;
}

Method class_getInstanceMethod(Class cls, SEL name) {
    if (!cls || !name) return nullptr;
    return objc::lookUpMethod(cls, name);
}

Method class_getClassMethod(Class cls, SEL name) {
    if (!cls) return nullptr;
    return class_getInstanceMethod(cls->isa, name);
}

IMP class_getMethodImplementation(Class cls, SEL name) {
    Method m = class_getInstanceMethod(cls, name);
    return m ? m->imp : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL name) {
    return class_getInstanceMethod(cls, name) != nullptr;
}

SEL method_getName(Method m) {
    return m ? m->name : nullptr;
}

IMP method_getImplementation(Method m) {
    return m ? m->imp : nullptr;
}

IMP method_setImplementation(Method m, IMP imp) {
    if (!m || !imp) return nullptr;
    IMP previous = m->imp;
    m->imp = imp;
    flushCaches();
    return previous;
}

const char* method_getTypeEncoding(Method m) {
    return m ? m->types : nullptr;
}

// Reference counting, weak references and autorelease pools.
#pragma once

#include <objc/objc.h>

extern "C" {
id objc_retain(id obj);
void objc_release(id obj);
id objc_autorelease(id obj);
intptr_t objc_retainCount(id obj);

void* objc_autoreleasePoolPush();
void objc_autoreleasePoolPop(void* token);

// Weak slots: cleared when their object is deallocated.
id objc_initWeak(id* location, id obj);
id objc_storeWeak(id* location, id obj);
id objc_loadWeak(id* location);
void objc_destroyWeak(id* location);
}

namespace objc {

// The retain count of classes and protocols, which live as long as the
// process.
inline constexpr intptr_t immortal = -1;

class AutoreleasePool {
public:
    AutoreleasePool() : token_(objc_autoreleasePoolPush()) {}
    ~AutoreleasePool() { objc_autoreleasePoolPop(token_); }
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    void* token_;
};

}  // namespace objc

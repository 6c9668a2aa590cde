#include <objc/refcount.h>

#include <vector>

namespace {

// The pending objects of every open pool of this thread; a pool's token is
// the stack's size when it was opened.
std::vector<id>& pendingObjects() {
    thread_local std::vector<id> stack;
    return stack;
}

}  // namespace

void* objc_autoreleasePoolPush() {
    return reinterpret_cast<void*>(pendingObjects().size() + 1);
}

void objc_autoreleasePoolPop(void* token) {
    auto& stack = pendingObjects();
    size_t mark = reinterpret_cast<size_t>(token) - 1;
    // Releasing may autorelease more objects into this pool; drain until none are left.
    while (stack.size() > mark) {
        id obj = stack.back();
        stack.pop_back();
        objc_release(obj);
    }
}

id objc_autorelease(id obj) {
    if (obj) pendingObjects().push_back(obj);
    return obj;
}

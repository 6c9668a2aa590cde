/*
 * Turns type encodings into interned strings so that equal encodings can be compared by pointer.
 * signatureEncoding builds a Signature's encoding once and caches the interned pointer in it.
 */
#include <objc/encoding.h>

#include <cctype>
#include <mutex>
#include <string>
#include <unordered_set>

namespace objc {

const char* internEncoding(const char* types) {
    static auto* mutex = new std::mutex;
    static auto* table = new std::unordered_set<std::string>;
    std::string normal;
    for (const char* p = types ? types : ""; *p; ++p) {
        // Digits (offsets) are dropped, so "v16@0:8" becomes "v@:".
        if (std::isdigit(static_cast<unsigned char>(*p))) continue;
        // A const qualifier does not change how a value travels.
        if (*p == 'r' && (p[1] == '*' || p[1] == '^')) continue;
        normal += *p;
    }
    std::lock_guard lock(*mutex);
    // The nodes of an unordered_set do not move on rehash, so the returned c_str pointers stay
    // valid.
    return table->insert(normal).first->c_str();
}

const char* signatureEncoding(Signature& signature) {
    const char* known = signature.encoding.load(std::memory_order_acquire);
    // Two threads may both build the encoding before either stores it; both get the same interned
    // pointer.
    if (*known) return known;
    std::string types;
    signature.append(types);
    const char* interned = internEncoding(types.c_str());
    signature.encoding.store(interned, std::memory_order_release);
    return interned;
}

}  // namespace objc

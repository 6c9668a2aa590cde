// Type encodings derived from C++ signatures, so that a method's declared
// encoding and the signature it is called with can be compared.
#pragma once

#include <objc/objc.h>

#include <atomic>
#include <functional>
#include <string>
#include <type_traits>

namespace objc {

template <class T>
class Strong;
template <class T>
class Weak;

// Interns an encoding after dropping offsets and qualifiers: equal
// encodings give the same pointer.
const char* internEncoding(const char* types);

template <class T>
inline constexpr bool is_object_pointer_v =
    std::is_pointer_v<T>&& std::is_base_of_v<objc_object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T, class = void>
struct Encoding {
    static void append(std::string& out) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, void>) out += 'v';
        else if constexpr (std::is_same_v<U, bool>) out += 'B';
        else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char>) out += 'c';
        else if constexpr (std::is_same_v<U, unsigned char>) out += 'C';
        else if constexpr (std::is_same_v<U, short>) out += 's';
        else if constexpr (std::is_same_v<U, unsigned short>) out += 'S';
        else if constexpr (std::is_same_v<U, int>) out += 'i';
        else if constexpr (std::is_same_v<U, unsigned>) out += 'I';
        else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) out += 'q';
        else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>) out += 'Q';
        else if constexpr (std::is_same_v<U, float>) out += 'f';
        else if constexpr (std::is_same_v<U, double>) out += 'd';
        else if constexpr (std::is_same_v<U, std::nullptr_t>) out += '@';
        else if constexpr (std::is_same_v<U, SEL>) out += ':';
        else if constexpr (std::is_same_v<U, Class>) out += '#';
        else if constexpr (is_object_pointer_v<U>) out += '@';
        else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) out += '*';
        else if constexpr (std::is_pointer_v<U>) {
            using P = std::remove_cv_t<std::remove_pointer_t<U>>;
            out += '^';
            if constexpr (std::is_void_v<P>) out += 'v';
            else Encoding<P>::append(out);
        } else if constexpr (std::is_enum_v<U>) Encoding<std::underlying_type_t<U>>::append(out);
        else if constexpr (requires { U::objc_encoding; }) out += U::objc_encoding;
        else static_assert(sizeof(U) == 0, "no type encoding for this type");
    }
};

// Blocks.
template <class F>
struct Encoding<std::function<F>> {
    static void append(std::string& out) { out += "@?"; }
};

// One per list of result and argument types a method is implemented or sent
// with (in each library): its encoding is built and interned on first need,
// and sends compare it with the method's, so that signatures of equal
// encodings are interchangeable.
struct Signature {
    void (*append)(std::string& out);
    // Empty until built: no interned encoding lies there (and none is
    // empty), so no method's matches it.
    std::atomic<const char*> encoding{""};
};

// The interned encoding of a signature.
const char* signatureEncoding(Signature& signature);

template <class R, class... A>
struct SignatureEncoding {
    static void append(std::string& out) {
        Encoding<R>::append(out);
        out += "@:";
        (Encoding<A>::append(out), ...);
    }
};

// Pointers to objects of any class travel alike, as id.
template <class T>
consteval bool travelsAsId() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, SEL> || std::is_same_v<U, Class>) return false;
    else return is_object_pointer_v<U>;
}

template <class T>
using Travelling = std::conditional_t<travelsAsId<T>(), id, T>;

// Each library keeps its own (hidden): nothing compares their addresses,
// and loading a library then looks up no symbol for them.
template <class R, class... A>
struct [[gnu::visibility("hidden")]] SignatureOf {
    static constinit inline Signature signature{&SignatureEncoding<R, A...>::append};
};

// The signature of methods answering R and taking the arguments A (after
// the receiver and the selector).
template <class R, class... A>
inline Signature& signatureOf() {
    return SignatureOf<Travelling<R>, Travelling<A>...>::signature;
}

template <class F>
struct MethodEncoding;

template <class R, class Self, class... A>
struct MethodEncoding<R (*)(Self, SEL, A...)> {
    static_assert(is_object_pointer_v<Self> || std::is_same_v<Self, Class>,
                  "a method's first parameter is its receiver");
    static Signature& get() { return signatureOf<R, A...>(); }
};

// The signature of a method implemented or sent as Fn.
template <class F>
inline Signature& methodSignature() {
    return MethodEncoding<F>::get();
}

template <class F>
inline const char* methodEncoding() {
    return signatureEncoding(MethodEncoding<F>::get());
}

}  // namespace objc

// RAII ownership of runtime objects: a Strong handle owns one reference, a
// Weak handle owns none and reads as nil once its object is gone.
#pragma once

#include <objc/refcount.h>

#include <type_traits>
#include <utility>

namespace objc {

template <class T>
class Strong {
public:
    constexpr Strong() = default;
    constexpr Strong(std::nullptr_t) {}
    // Takes a reference of its own.
    Strong(T* ptr) : ptr_(ptr) { objc_retain(ptr_); }
    Strong(const Strong& other) : Strong(other.ptr_) {}
    Strong(Strong&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Strong(Strong<U>&& other) noexcept : ptr_(other.leak()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Strong(const Strong<U>& other) : Strong(other.get()) {}
    ~Strong() { objc_release(ptr_); }

    Strong& operator=(Strong other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Strong& operator=(const Strong<U>& other) {
        return *this = Strong(other.get());
    }
    Strong& operator=(T* ptr) { return *this = Strong(ptr); }
    Strong& operator=(std::nullptr_t) { return *this = Strong(); }

    T* get() const { return ptr_; }
    operator T*() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    // Gives up the reference without releasing it: for results that the
    // caller owns.
    [[nodiscard]] T* leak() { return std::exchange(ptr_, nullptr); }

    // Takes over a reference that the caller already owns (+1 results).
    static Strong adopt(T* ptr) {
        Strong s;
        s.ptr_ = ptr;
        return s;
    }

private:
    T* ptr_ = nullptr;
};

template <class T>
Strong<T> adopt(T* ptr) {
    return Strong<T>::adopt(ptr);
}

template <class T>
Strong<T> retain(T* ptr) {
    return Strong<T>(ptr);
}

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* ptr) { objc_initWeak(&slot_, ptr); }
    Weak(const Weak& other) : Weak(other.get()) {}
    Weak& operator=(const Weak& other) { return *this = other.get(); }
    Weak& operator=(T* ptr) {
        objc_storeWeak(&slot_, ptr);
        return *this;
    }
    ~Weak() { objc_destroyWeak(&slot_); }

    T* get() const { return static_cast<T*>(objc_loadWeak(const_cast<id*>(&slot_))); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    id slot_ = nullptr;
};

// What a value of type T is as it travels in a send or sits behind an
// accessor: a handle is its raw pointer, anything else itself.
template <class T>
struct Unwrapped {
    using type = T;
};
template <class T>
struct Unwrapped<Strong<T>> {
    using type = T*;
};
template <class T>
struct Unwrapped<Weak<T>> {
    using type = T*;
};

}  // namespace objc

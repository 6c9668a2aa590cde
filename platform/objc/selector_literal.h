// "name:"_sel: the interned selector of a name written in the code,
// resolved once as the library loads, so that a send reads it and checks
// nothing.
//
// Each library keeps its own (hidden) copy of each literal, as selectors
// are compared by the interned pointer, never by where it was kept, and
// resolves all of them ahead of its initialisers, which therefore run at a
// later priority than 101 (or with none). The name's hash is computed by
// the compiler, so that resolving costs the table's probe alone.
#pragma once

#include <objc/objc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace objc {

// The hash under which the selector table files a name, eight bytes at a
// time (read as a little-endian word, as this machine reads it).
constexpr uint64_t selectorNameHash(std::string_view name) {
    constexpr uint64_t multiplier = 0xff51afd7ed558ccdull;
    uint64_t hash = 0x9e3779b97f4a7c15ull ^ name.size();
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t word = 0;
        if (std::is_constant_evaluated()) {
            for (size_t b = 0; b < 8; ++b) word |= uint64_t(uint8_t(name[i + b])) << (8 * b);
        } else {
            std::memcpy(&word, name.data() + i, 8);
        }
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    for (size_t b = 0; i + b < name.size(); ++b) tail |= uint64_t(uint8_t(name[i + b])) << (8 * b);
    hash = (hash ^ tail) * multiplier;
    return hash ^ (hash >> 29);
}

// sel_registerName with the name's hash already known.
SEL registerSelector(std::string_view name, uint64_t hash);

template <size_t N>
struct [[gnu::visibility("hidden")]] SelectorName {
    char chars[N];
    constexpr SelectorName(const char(&s)[N]) {
        std::copy_n(s, N, chars);
    }
    constexpr std::string_view view() const {
        return {chars, N - 1};
    }
};

struct ResolvedSelector {
    SEL sel;
    ResolvedSelector(std::string_view name, uint64_t hash) : sel(registerSelector(name, hash)) {}
};

template <SelectorName S>
struct [[gnu::visibility("hidden")]] SelectorLiteral {
    static constexpr uint64_t hash = selectorNameHash(S.view());
    static const ResolvedSelector selector;
};

template <SelectorName S>
const ResolvedSelector SelectorLiteral<S>::selector __attribute__((init_priority(101))){S.view(), hash};

}  // namespace objc

template <objc::SelectorName S>
[[gnu::visibility("hidden")]] inline SEL operator""_sel() {
    return objc::SelectorLiteral<S>::selector.sel;
}

// Runs one kind of send in a loop, for counting instructions under
// callgrind (see callgrind_sends.sh): `send_count KIND ITERATIONS`.
// Each loop sits in a function of its own, named after its kind, so that
// callgrind can count that function alone.
#include "send_subjects.h"

#include <objc/message.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using bench::sendSubjects;

extern "C" {

[[gnu::noinline]] void count_direct(long n) {
    id receiver = sendSubjects().own;
    SEL sel = sendSubjects().value;
    for (long i = 0; i < n; ++i) bench::directValue(receiver, sel);
}

[[gnu::noinline]] void count_virtual(long n) {
    const bench::VirtualValue& object = bench::virtualValue();
    SEL sel = sendSubjects().value;
    for (long i = 0; i < n; ++i) object.value(sel);
}

#define MB_SEND_LOOP(kind, receiverExpression)                      \
    [[gnu::noinline]] void count_##kind(long n) {                   \
        id receiver = receiverExpression;                           \
        SEL sel = sendSubjects().value;                             \
        for (long i = 0; i < n; ++i) msg<NSInteger>(receiver, sel); \
    }

MB_SEND_LOOP(own, sendSubjects().own)
MB_SEND_LOOP(inherited, sendSubjects().inherited)
MB_SEND_LOOP(hooked, sendSubjects().hooked)
MB_SEND_LOOP(hooked_inherited, sendSubjects().hookedInherited)

#undef MB_SEND_LOOP

// The selector of a "name"_sel literal, as the product's code sends.
[[gnu::noinline]] void count_literal(long n) {
    id receiver = sendSubjects().own;
    for (long i = 0; i < n; ++i) msg<NSInteger>(receiver, "value"_sel);
}

// Sends in a class of realistic size, receiver and selector read from
// memory at each send.
[[gnu::noinline]] void count_wide_own(long n) {
    bench::sendInTurn(bench::wideSubjects().own, n);
}

[[gnu::noinline]] void count_wide_inherited(long n) {
    bench::sendInTurn(bench::wideSubjects().inherited, n);
}

[[gnu::noinline]] void count_wide_hooked_inherited(long n) {
    bench::sendInTurn(bench::wideSubjects().hookedInherited, n);
}

[[gnu::noinline]] void count_nil(long n) {
    id receiver = sendSubjects().nothing;
    SEL sel = sendSubjects().value;
    for (long i = 0; i < n; ++i) {
        // Keeps the compiler from taking the nil test out of the loop.
        asm("" : "+r"(receiver));
        msg<NSInteger>(receiver, sel);
    }
}
}

int main(int argc, char** argv) {
    const struct {
        const char* kind;
        void (*loop)(long);
    } loops[] = {
        {"direct", &count_direct},
        {"virtual", &count_virtual},
        {"own", &count_own},
        {"inherited", &count_inherited},
        {"nil", &count_nil},
        {"hooked", &count_hooked},
        {"hooked_inherited", &count_hooked_inherited},
        {"literal", &count_literal},
        {"wide_own", &count_wide_own},
        {"wide_inherited", &count_wide_inherited},
        {"wide_hooked_inherited", &count_wide_hooked_inherited},
    };
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KIND ITERATIONS\n", argv[0]);
        return 2;
    }
    long n = std::atol(argv[2]);
    for (const auto& loop : loops) {
        if (std::strcmp(loop.kind, argv[1]) != 0) continue;
        // A first send fills the caches (the wide subjects fill theirs as they
        // are made), so the loop counts warm sends only.
        loop.loop(1);
        loop.loop(n);
        return 0;
    }
    std::fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
}

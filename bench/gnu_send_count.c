/* The reference: the same send loops through the GNU Objective-C runtime
   (objc_msg_lookup, then a call of what it found), written in C against its
   runtime interface so that no Objective-C compiler is needed. Built and run
   by callgrind_sends.sh: `gnu_send_count KIND ITERATIONS`, KIND being
   "direct", "gnu" (the best case), or "wide_own", "wide_inherited" and
   "wide_hooked_inherited" (a class of 30 methods, receiver and selector read
   from memory at each send, as send_count's loops of the same names). */
#include <objc/runtime.h>
#include <objc/message.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long value(id self, SEL sel) {
    (void)self;
    (void)sel;
    return 1;
}

__attribute__((noinline)) long directValue(id self, SEL sel) {
    __asm__ volatile("");
    return value(self, sel);
}

struct send {
    id receiver;
    SEL sel;
};

enum { wideMethods = 30, wideHooks = 8 };

static struct send wideOwn[wideMethods], wideInherited[wideMethods], wideHookedInherited[wideHooks];
static Class wideClass;

/* What a hooking platform adds to a class that only inherits the method: a
   hook that calls the superclass's implementation as it stands. */
static long hookWide(id self, SEL sel) {
    struct objc_super super = {self, wideClass};
    long (*imp)(id, SEL) = (long (*)(id, SEL))objc_msg_lookup_super(&super, sel);
    return imp(self, sel);
}

__attribute__((noinline)) long count_direct(id receiver, SEL sel, long n) {
    long sum = 0;
    for (long i = 0; i < n; ++i) sum += directValue(receiver, sel);
    return sum;
}

__attribute__((noinline)) long count_gnu(id receiver, SEL sel, long n) {
    long sum = 0;
    for (long i = 0; i < n; ++i) {
        long (*imp)(id, SEL) = (long (*)(id, SEL))objc_msg_lookup(receiver, sel);
        sum += imp(receiver, sel);
    }
    return sum;
}

static long sendInTurn(const struct send* sends, long count, long n) {
    long sum = 0;
    for (; n >= count; n -= count)
        for (const struct send* send = sends; send != sends + count; ++send) {
            long (*imp)(id, SEL) = (long (*)(id, SEL))objc_msg_lookup(send->receiver, send->sel);
            sum += imp(send->receiver, send->sel);
        }
    for (const struct send* send = sends; n > 0; --n, ++send) {
        long (*imp)(id, SEL) = (long (*)(id, SEL))objc_msg_lookup(send->receiver, send->sel);
        sum += imp(send->receiver, send->sel);
    }
    return sum;
}

__attribute__((noinline)) long count_wide_own(id receiver, SEL sel, long n) {
    (void)receiver;
    (void)sel;
    return sendInTurn(wideOwn, wideMethods, n);
}

__attribute__((noinline)) long count_wide_inherited(id receiver, SEL sel, long n) {
    (void)receiver;
    (void)sel;
    return sendInTurn(wideInherited, wideMethods, n);
}

__attribute__((noinline)) long count_wide_hooked_inherited(id receiver, SEL sel, long n) {
    (void)receiver;
    (void)sel;
    return sendInTurn(wideHookedInherited, wideHooks, n);
}

static void makeWide(void) {
    SEL selectors[wideMethods];
    char name[32];
    wideClass = objc_allocateClassPair(Nil, "BenchWide", 0);
    for (int i = 0; i < wideMethods; ++i) {
        snprintf(name, sizeof name, "wideMethod%d", i);
        selectors[i] = sel_registerName(name);
        class_addMethod(wideClass, selectors[i], (IMP)value, "q@:");
    }
    objc_registerClassPair(wideClass);
    Class inheriting = objc_allocateClassPair(wideClass, "BenchWideInheriting", 0);
    objc_registerClassPair(inheriting);
    Class hooking = objc_allocateClassPair(wideClass, "BenchWideHooking", 0);
    for (int i = 0; i < wideHooks; ++i) class_addMethod(hooking, selectors[i * 3 + 1], (IMP)hookWide, "q@:");
    objc_registerClassPair(hooking);

    id own = class_createInstance(wideClass, 0);
    id inherited = class_createInstance(inheriting, 0);
    id hooked = class_createInstance(hooking, 0);
    for (int i = 0; i < wideMethods; ++i) {
        wideOwn[i] = (struct send){own, selectors[i]};
        wideInherited[i] = (struct send){inherited, selectors[i]};
    }
    for (int i = 0; i < wideHooks; ++i) wideHookedInherited[i] = (struct send){hooked, selectors[i * 3 + 1]};
    /* Warm: the runtime installs a class's dispatch table at its first send. */
    sendInTurn(wideOwn, wideMethods, wideMethods);
    sendInTurn(wideInherited, wideMethods, wideMethods);
    sendInTurn(wideHookedInherited, wideHooks, wideHooks);
}

int main(int argc, char** argv) {
    static const struct {
        const char* kind;
        long (*loop)(id, SEL, long);
    } loops[] = {
        {"direct", count_direct},
        {"gnu", count_gnu},
        {"wide_own", count_wide_own},
        {"wide_inherited", count_wide_inherited},
        {"wide_hooked_inherited", count_wide_hooked_inherited},
    };
    if (argc != 3) {
        fprintf(stderr, "usage: %s KIND ITERATIONS\n", argv[0]);
        return 2;
    }
    Class root = objc_allocateClassPair(Nil, "BenchRoot", 0);
    SEL sel = sel_registerName("value");
    class_addMethod(root, sel, (IMP)value, "q@:");
    objc_registerClassPair(root);
    id receiver = class_createInstance(root, 0);
    makeWide();
    long n = atol(argv[2]);
    for (size_t i = 0; i < sizeof loops / sizeof loops[0]; ++i) {
        if (strcmp(loops[i].kind, argv[1]) != 0) continue;
        loops[i].loop(receiver, sel, 1);
        printf("%s: %ld\n", argv[1], loops[i].loop(receiver, sel, n));
        return 0;
    }
    fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
}

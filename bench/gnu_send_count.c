/* The reference: the same send loop through the GNU Objective-C runtime
   (objc_msg_lookup, then a call of what it found), written in C against its
   runtime interface so that no Objective-C compiler is needed. Built and run
   by callgrind_sends.sh: `gnu_send_count KIND ITERATIONS`, KIND being
   "direct" or "gnu". */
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

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s direct|gnu ITERATIONS\n", argv[0]);
        return 2;
    }
    Class root = objc_allocateClassPair(Nil, "BenchRoot", 0);
    SEL sel = sel_registerName("value");
    class_addMethod(root, sel, (IMP)value, "q@:");
    objc_registerClassPair(root);
    id receiver = class_createInstance(root, 0);
    long n = atol(argv[2]);
    long (*loop)(id, SEL, long) = strcmp(argv[1], "gnu") == 0 ? count_gnu : count_direct;
    loop(receiver, sel, 1);
    printf("%s: %ld\n", argv[1], loop(receiver, sel, n));
    return 0;
}

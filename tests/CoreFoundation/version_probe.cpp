/*
 * Prints the version set before main, to two decimals, for the parent test.
 */
#include <CoreFoundation/CFBase.h>

#include <cstdio>

int main() {
    std::printf("%.2f\n", kCFCoreFoundationVersionNumber);
}

#include <Foundation/NSBundle.h>

namespace {

// With the rest of Foundation (after the runtime's root classes), so that
// code reaching NSBundle by name finds it.
__attribute__((constructor(102))) void loadBundleClass() {
    NSBundle::cls();
}

}  // namespace

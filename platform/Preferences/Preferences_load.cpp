#include <Preferences/PSSpecifier.h>

namespace {

// Once Foundation is loaded (the loader initialises it first), so that code
// reaching the classes by name finds them. Each class also registers itself
// on first use.
__attribute__((constructor)) void loadPreferences() {
    PSSpecifier::cls();
}

}  // namespace

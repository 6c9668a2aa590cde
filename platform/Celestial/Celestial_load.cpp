#include <Celestial/AVController.h>
#include <Celestial/AVSystemController.h>

namespace {

// Once Foundation is loaded (the loader initialises it first). Each class
// also registers itself on first use.
__attribute__((constructor)) void loadCelestial() {
    AVSystemController::cls();
    AVController::cls();
}

}  // namespace

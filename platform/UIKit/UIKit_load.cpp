#include <UIKit/UILocalNotification.h>

namespace {

// Once Foundation is loaded (the loader initialises it first). Each class
// also registers itself on first use.
__attribute__((constructor)) void loadUIKit() {
    UILocalNotification::cls();
}

}  // namespace

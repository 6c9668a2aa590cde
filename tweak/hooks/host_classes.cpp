/*
 * Finds host classes by name only when first asked for them, and caches each one in its own slot.
 */
#include "hooks/host_classes.h"

#include <objc/runtime.h>

namespace mb {

namespace {

Class remembered(Class& slot, const char* name) {
    // A nil lookup is not cached, so a class the process lacks is looked up again on the next
    // call.
    if (!slot) slot = objc_getClass(name);
    return slot;
}

constinit Class alarmManager = nullptr;
constinit Class assistantController = nullptr;
constinit Class mediaController = nullptr;

}  // namespace

Class AlarmManagerClass() {
    return remembered(alarmManager, "AlarmManager");
}

Class SBAssistantControllerClass() {
    return remembered(assistantController, "SBAssistantController");
}

Class SBMediaControllerClass() {
    return remembered(mediaController, "SBMediaController");
}

}  // namespace mb

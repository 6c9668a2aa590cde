/*
 * Gives the shell a singleton whose flag answers the class message isAssistantViewVisible:, and
 * lets native code set that flag through setAssistantViewVisible.
 */
#include "SBAssistantController.h"

#include "SpringBoardControls.h"
#include "shared_instance.h"

#include <objc/class_builder.h>

namespace {

struct SBAssistantController : objc_object {
    bool viewVisible = false;
};

// The shell asks with a mode (1: the full view); there is one view here.
BOOL isAssistantViewVisible(Class cls, SEL, NSInteger) {
    // The answer comes from the instance returned by sharedInstance, the same one
    // setAssistantViewVisible writes through shared().
    return msg<SBAssistantController*>(cls, "sharedInstance"_sel)->viewVisible;
}

}  // namespace

namespace SpringBoard {

Class registerSBAssistantController() {
    return objc::ClassBuilder<SBAssistantController>("SBAssistantController", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<SBAssistantController>)
        .classMethod("isAssistantViewVisible:", &isAssistantViewVisible)
        .registerClass();
}

void setAssistantViewVisible(bool visible) {
    // The flag is written only when shared returns an instance; otherwise the call does nothing.
    if (auto* controller = shared<SBAssistantController>("SBAssistantController")) controller->viewVisible = visible;
}

}  // namespace SpringBoard

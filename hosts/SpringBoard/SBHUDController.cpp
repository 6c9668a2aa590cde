/*
 * Registers the volume indicator controller. Its init subscribes the instance to both
 * volume-change notifications. Each notification then sends _createUI, which only counts builds.
 * Because _createUI is sent by message rather than called, a replaced implementation still sees
 * every change.
 */
#include "SBHUDController.h"

#include "shared_instance.h"

#include <Celestial/AVController.h>
#include <Celestial/AVSystemController.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>

namespace {

Class hudClass() {
    return objc_getClass("SBHUDController");
}

SBHUDController* init(SBHUDController* self, SEL sel) {
    // The superclass init is reached through the class looked up by name.
    self = static_cast<SBHUDController*>(msgSuper(hudClass(), self, sel));
    if (!self) return nil;
    // The instance observes both category volume changes and player volume changes; a nil object
    // means any sender.
    for (const char* name :
         {AVSystemController_SystemVolumeDidChangeNotification, AVController_VolumeDidChangeNotification})
        msg<void>(NSNotificationCenter::defaultCenter(), "addObserver:selector:name:object:"_sel, self,
                  "_volumeDidChange:"_sel, NSStringFromStd(name), nil);
    return self;
}

// The notification itself is ignored; every change, whichever kind, leads to one _createUI.
void volumeDidChange(SBHUDController* self, SEL, id) {
    msg<void>(self, "_createUI"_sel);
}

void createUI(SBHUDController* self, SEL) {
    ++self->indicatorsBuilt;
}

}  // namespace

namespace SpringBoard {

Class registerSBHUDController() {
    return objc::ClassBuilder<SBHUDController>("SBHUDController", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<SBHUDController>)
        .method("init", &init)
        .method("_volumeDidChange:", &volumeDidChange)
        .method("_createUI", &createUI)
        .registerClass();
}

}  // namespace SpringBoard

/*
 * Builds an Objective-C observer class whose instances carry a C++ callback, and registers each
 * instance at the default notification center for two volume notifications. Each notification the
 * instance receives is turned into a VolumeChange and handed to that callback.
 */
#include "app/volume_watcher.h"

#include <Celestial/AVController.h>
#include <Celestial/AVSystemController.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace SpringBoard::app {

namespace {

// Deriving from objc_object puts the callback inside the instance, with the layout the class
// builder registers.
struct DeviceVolumeWatcher : objc_object {
    std::function<void(const VolumeChange&)> onChange;
};

void volumeDidChange(DeviceVolumeWatcher* self, SEL, NSNotification* notification) {
    // Without a callback the notification is dropped.
    if (!self->onChange) return;
    VolumeChange change;
    if (NSStringEquals(notification->name, AVController_VolumeDidChangeNotification)) {
        // The playing sound's own volume: the category stays empty and the volume is read from the
        // posting object.
        change.volume = msg<float>(notification->object, "volume"_sel);
    } else {
        // A category's volume: both the category and the volume come from the notification's
        // userInfo.
        id details = notification->userInfo;
        change.category = StdStringFromNSString(
            msg(details, "objectForKey:"_sel, NSStringFromStd(AVSystemController_AudioCategoryNotificationParameter)));
        change.volume = msg<float>(
            msg(details, "objectForKey:"_sel, NSStringFromStd(AVSystemController_AudioVolumeNotificationParameter)),
            "floatValue"_sel);
    }
    self->onChange(change);
}

Class watcherClass() {
    // Static, so the class is built and registered once, on the first call.
    static const Class cls = objc::ClassBuilder<DeviceVolumeWatcher>("DeviceVolumeWatcher", "NSObject")
                                 .method("volumeDidChange:", &volumeDidChange)
                                 .registerClass();
    return cls;
}

}  // namespace

objc::Strong<objc_object> makeVolumeWatcher(std::function<void(const VolumeChange&)> onChange) {
    // Adopts the reference that "new" returns, so the handle is its one owner.
    auto watcher = objc::adopt(static_cast<DeviceVolumeWatcher*>(msg(watcherClass(), "new"_sel)));
    watcher->onChange = std::move(onChange);
    // Both names go to the same selector; a nil object accepts the notification from any sender.
    for (const char* name :
         {AVSystemController_SystemVolumeDidChangeNotification, AVController_VolumeDidChangeNotification})
        msg<void>(NSNotificationCenter::defaultCenter(), "addObserver:selector:name:object:"_sel, watcher.get(),
                  "volumeDidChange:"_sel, NSStringFromStd(name), nil);
    return watcher;
}

}  // namespace SpringBoard::app

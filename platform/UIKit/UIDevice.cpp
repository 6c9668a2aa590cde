/*
 * Provides the single process-wide UIDevice and its few answers. currentDevice returns the object
 * made on first use by UIDevice::current. UIKit::setUserInterfaceIdiom writes the idiom field
 * directly, and model reads it. systemVersion reads the device setting anew on each call.
 */
#include <UIKit/UIDevice.h>
#include <UIKit/UIKitControls.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <device/settings.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UIDevice* currentDevice(Class, SEL) {
    return UIDevice::current();
}

// The device's setting, read at every ask: the device may be set up after
// the process starts.
NSString* systemVersion(UIDevice*, SEL) {
    // Answers "9.0" when the setting is absent.
    return Foundation::autoreleased(NSStringFromStd(device::setting("SystemVersion").value_or("9.0")));
}

NSString* systemName(UIDevice*, SEL) {
    return "iPhone OS"_ns;
}

NSString* model(UIDevice* self, SEL) {
    // Any idiom other than Pad, Unspecified included, reports "iPhone".
    return self->userInterfaceIdiom == UIUserInterfaceIdiomPad ? "iPad"_ns : "iPhone"_ns;
}

Class registerUIDevice() {
    return objc::ClassBuilder<UIDevice>("UIDevice", objc::rootClass())
        .classMethod("currentDevice", &currentDevice)
        .property<&UIDevice::userInterfaceIdiom>("userInterfaceIdiom")
        .method("systemVersion", &systemVersion)
        .method("systemName", &systemName)
        .method("model", &model)
        .registerClass();
}

}  // namespace

Class UIDevice::cls() {
    static const Class registered = registerUIDevice();
    return registered;
}

UIDevice* UIDevice::current() {
    // Made once and never released, so it lasts for the whole process.
    static UIDevice* const device = static_cast<UIDevice*>(msg(cls(), "new"_sel));
    return device;
}

namespace UIKit {

void setUserInterfaceIdiom(NSInteger idiom) {
    UIDevice::current()->userInterfaceIdiom = idiom;
}

}  // namespace UIKit

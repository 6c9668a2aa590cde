/*
 * Registers CALayer as a new root class, once, on the first call to cls(). Each look field becomes
 * a read-write property backed by that member, so a value set through a message is the one the
 * struct holds. The defaults come from the member initializers in the header.
 */
#include <UIKit/CALayer.h>

#include <objc/NSObject.h>
#include <objc/class_builder.h>

namespace {

Class registerCALayer() {
    return objc::ClassBuilder<CALayer>("CALayer", objc::rootClass())
        .property<&CALayer::cornerRadius>("cornerRadius", "setCornerRadius:")
        .property<&CALayer::masksToBounds>("masksToBounds", "setMasksToBounds:")
        .property<&CALayer::borderWidth>("borderWidth", "setBorderWidth:")
        .property<&CALayer::borderColor>("borderColor", "setBorderColor:")
        .property<&CALayer::backgroundColor>("backgroundColor", "setBackgroundColor:")
        .property<&CALayer::shadowColor>("shadowColor", "setShadowColor:")
        .property<&CALayer::shadowOffset>("shadowOffset", "setShadowOffset:")
        .property<&CALayer::shadowRadius>("shadowRadius", "setShadowRadius:")
        .property<&CALayer::shadowOpacity>("shadowOpacity", "setShadowOpacity:")
        .property<&CALayer::opacity>("opacity", "setOpacity:")
        .registerClass();
}

}  // namespace

Class CALayer::cls() {
    static const Class registered = registerCALayer();
    return registered;
}

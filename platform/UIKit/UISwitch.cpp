/*
 * Gives UISwitch a fixed size: initWithFrame: replaces the requested size with UISwitchSize but
 * keeps the origin, and sizeThatFits: returns that size whatever is proposed.
 */
#include <UIKit/UISwitch.h>

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UISwitch* initWithFrame(UISwitch* self, SEL sel, CGRect frame) {
    frame.size = UISwitchSize;
    return msgSuper<UISwitch*>(UISwitch::cls(), self, sel, frame);
}

CGSize sizeThatFits(UISwitch*, SEL, CGSize) {
    return UISwitchSize;
}

void setOnAnimated(UISwitch* self, SEL, BOOL on, BOOL) {
    // The animated form goes through setOn:, the property's setter, and ignores the flag.
    msg<void>(self, "setOn:"_sel, on);
}

Class registerUISwitch() {
    return objc::ClassBuilder<UISwitch>("UISwitch", UIControl::cls())
        .method("initWithFrame:", &initWithFrame)
        .method("sizeThatFits:", &sizeThatFits)
        .property<&UISwitch::on>("isOn", "setOn:")
        .method("setOn:animated:", &setOnAnimated)
        .property<&UISwitch::onTintColor>("onTintColor", "setOnTintColor:")
        .property<&UISwitch::thumbTintColor>("thumbTintColor", "setThumbTintColor:")
        .registerClass();
}

}  // namespace

Class UISwitch::cls() {
    static const Class registered = registerUISwitch();
    return registered;
}

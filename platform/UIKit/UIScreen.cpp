/*
 * Exposes one shared UIScreen to the runtime: mainScreen returns it, bounds reports its size in
 * points at the origin, and UIKit::setMainScreenSize changes that size for every later bounds
 * call.
 */
#include <UIKit/UIKitControls.h>
#include <UIKit/UIScreen.h>

#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UIScreen* mainScreen(Class, SEL) {
    return UIScreen::main();
}

CGRect bounds(UIScreen* self, SEL) {
    return {CGPointZero, self->size};
}

Class registerUIScreen() {
    return objc::ClassBuilder<UIScreen>("UIScreen", objc::rootClass())
        .classMethod("mainScreen", &mainScreen)
        .method("bounds", &bounds)
        .property<&UIScreen::scale>("scale")
        .registerClass();
}

}  // namespace

Class UIScreen::cls() {
    static const Class registered = registerUIScreen();
    return registered;
}

UIScreen* UIScreen::main() {
    // Created with new on the first call and kept in a static, so every caller gets the same
    // screen.
    static UIScreen* const screen = static_cast<UIScreen*>(msg(cls(), "new"_sel));
    return screen;
}

namespace UIKit {

void setMainScreenSize(CGSize points) {
    UIScreen::main()->size = points;
}

}  // namespace UIKit

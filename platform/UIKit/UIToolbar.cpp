/*
 * Registers the UIToolbar class as a subclass of UIView and backs its items, tint color, bar style
 * and translucency with the struct's fields. Both item setters end in one function that stores a
 * copy of the array and ignores the animation flag. The class is built on the first call to cls().
 */
#include <UIKit/UIToolbar.h>

#include <Foundation/NSArray.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

void setItemsAnimated(UIToolbar* self, SEL, NSArray* items, BOOL) {
    // The copy is adopted, so the field keeps the reference that copy returned and does not take a
    // second one.
    self->items = objc::adopt(msg<NSArray*>(items, "copy"_sel));
}

void setItems(UIToolbar* self, SEL sel, NSArray* items) {
    setItemsAnimated(self, sel, items, NO);
}

Class registerUIToolbar() {
    return objc::ClassBuilder<UIToolbar>("UIToolbar", UIView::cls())
        .property<&UIToolbar::items>("items")
        .method("setItems:", &setItems)
        .method("setItems:animated:", &setItemsAnimated)
        .property<&UIToolbar::barTintColor>("barTintColor", "setBarTintColor:")
        .property<&UIToolbar::barStyle>("barStyle", "setBarStyle:")
        .property<&UIToolbar::translucent>("isTranslucent", "setTranslucent:")
        .registerClass();
}

}  // namespace

Class UIToolbar::cls() {
    // A function-local static, so registration runs only once, on the first call.
    static const Class registered = registerUIToolbar();
    return registered;
}

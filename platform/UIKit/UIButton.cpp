/*
 * Implements UIButton's Objective-C methods as plain functions and registers them on a UIControl
 * subclass the first time UIButton::cls() is called. Titles, images and title colours live in
 * per-state maps on the button. A lookup for a state with no entry of its own falls back to the
 * normal state's entry. The title label is made lazily: making it, and each later title change,
 * pushes the title for the control's current state into it. Image and colour changes are only
 * stored.
 */
#include <UIKit/UIButton.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UIButton* buttonWithType(Class cls, SEL, NSInteger type) {
    // Sending new through the given class lets a subclass get its own instance. adopt takes over
    // the reference new returns, and the button goes back autoreleased, as a class constructor's
    // result.
    objc::Strong<UIButton> button = objc::adopt(static_cast<UIButton*>(msg(cls, "new"_sel)));
    button->buttonType = type;
    return Foundation::autoreleased(std::move(button));
}

// A state without a value of its own shows the normal state's.
template <class T>
T* forState(const std::map<NSUInteger, objc::Strong<T>>& values, NSUInteger state) {
    auto found = values.find(state);
    if (found == values.end()) found = values.find(UIControlStateNormal);
    // Null when neither the asked state nor the normal state has an entry. For example, asking for
    // Highlighted (1) when only Normal (0) is set gives Normal's value.
    return found == values.end() ? nullptr : found->second.get();
}

NSUInteger currentState(UIButton* self) {
    // Asked by message rather than computed here, so a subclass that overrides -state changes
    // which title is shown.
    return msg<NSUInteger>(self, "state"_sel);
}

void showCurrentTitle(UIButton* self) {
    // Does nothing until the label exists; titleLabel calls this again when it creates the label,
    // so a title set earlier still appears.
    if (self->titleLabel) msg<void>(self->titleLabel, "setText:"_sel, forState(self->titles, currentState(self)));
}

void setTitleForState(UIButton* self, SEL, NSString* title, NSUInteger state) {
    // The title is copied, so later changes to a mutable string don't reach the button. A nil
    // title erases the entry, and the state falls back to normal again.
    if (title) self->titles[state] = objc::adopt(static_cast<NSString*>(msg(title, "copy"_sel)));
    else self->titles.erase(state);
    showCurrentTitle(self);
}

NSString* titleForState(UIButton* self, SEL, NSUInteger state) {
    return forState(self->titles, state);
}

NSString* currentTitle(UIButton* self, SEL) {
    return forState(self->titles, currentState(self));
}

void setImageForState(UIButton* self, SEL, UIImage* image, NSUInteger state) {
    // Images are retained as given, not copied.
    if (image) self->images[state] = image;
    else self->images.erase(state);
}

UIImage* imageForState(UIButton* self, SEL, NSUInteger state) {
    return forState(self->images, state);
}

void setTitleColorForState(UIButton* self, SEL, UIColor* color, NSUInteger state) {
    if (color) self->titleColors[state] = color;
    else self->titleColors.erase(state);
}

UIColor* titleColorForState(UIButton* self, SEL, NSUInteger state) {
    return forState(self->titleColors, state);
}

UILabel* titleLabel(UIButton* self, SEL) {
    if (!self->titleLabel) {
        // The first ask makes the label, adds it as a subview and shows the current state's title.
        // Later asks return the same label.
        self->titleLabel = objc::adopt(static_cast<UILabel*>(msg(UILabel::cls(), "new"_sel)));
        msg<void>(self, "addSubview:"_sel, self->titleLabel.get());
        showCurrentTitle(self);
    }
    return self->titleLabel;
}

NSInteger buttonType(UIButton* self, SEL) {
    return self->buttonType;
}

Class registerUIButton() {
    return objc::ClassBuilder<UIButton>("UIButton", UIControl::cls())
        .classMethod("buttonWithType:", &buttonWithType)
        .method("buttonType", &buttonType)
        .method("setTitle:forState:", &setTitleForState)
        .method("titleForState:", &titleForState)
        .method("currentTitle", &currentTitle)
        .method("setImage:forState:", &setImageForState)
        .method("imageForState:", &imageForState)
        .method("setTitleColor:forState:", &setTitleColorForState)
        .method("titleColorForState:", &titleColorForState)
        .method("titleLabel", &titleLabel)
        .registerClass();
}

}  // namespace

Class UIButton::cls() {
    // Function-local static: the class is registered once, on the first call, and every later call
    // returns the same Class.
    static const Class registered = registerUIButton();
    return registered;
}

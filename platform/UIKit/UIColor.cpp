/*
 * Implements UIColor as four stored components, with class constructors, named colours and
 * component access registered on a root class. Every constructor goes through colorWithRGBA, which
 * allocs and sends initWithRed:green:blue:alpha:, so each path ends in initWithRGBA storing the
 * values unchanged, without clamping. Equality compares components exactly, hash mixes their
 * std::hash values, and a colour stands in as its own CGColor. UIColorMake and UIColorComponents
 * give C++ callers an owned colour and a way to read components from any object that answers
 * getRed:green:blue:alpha:.
 */
#include <UIKit/UIColor.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <cstdio>
#include <functional>

using Foundation::autoreleased;

namespace {

UIColor* initWithRGBA(UIColor* self, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    self->red = red;
    self->green = green;
    self->blue = blue;
    self->alpha = alpha;
    return self;
}

UIColor* initWithWhite(UIColor* self, SEL sel, CGFloat white, CGFloat alpha) {
    // Grey: the same white value goes into red, green and blue.
    return initWithRGBA(self, sel, white, white, white, alpha);
}

UIColor* colorWithRGBA(Class cls, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    id color = msg(cls, "alloc"_sel);
    // Autoreleased, because a class constructor returns an object the caller doesn't own.
    return static_cast<UIColor*>(
        objc_autorelease(msg(color, "initWithRed:green:blue:alpha:"_sel, red, green, blue, alpha)));
}

UIColor* colorWithWhite(Class cls, SEL sel, CGFloat white, CGFloat alpha) {
    return colorWithRGBA(cls, sel, white, white, white, alpha);
}

template <int R, int G, int B, int A>
UIColor* namedColor(Class cls, SEL sel) {
    // The template arguments are percentages. For example, namedColor<50, 50, 50, 100> gives 0.5,
    // 0.5, 0.5 with alpha 1.0.
    return colorWithRGBA(cls, sel, R / 100.0, G / 100.0, B / 100.0, A / 100.0);
}

BOOL getRGBA(UIColor* self, SEL, CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) {
    // Each out-pointer may be null, and then that component is skipped. Answers YES because the
    // components are always stored as RGB.
    if (red) *red = self->red;
    if (green) *green = self->green;
    if (blue) *blue = self->blue;
    if (alpha) *alpha = self->alpha;
    return YES;
}

UIColor* colorWithAlphaComponent(UIColor* self, SEL sel, CGFloat alpha) {
    // Sends to the receiver's own class, so a subclass's colour makes another of that subclass.
    return colorWithRGBA(object_getClass(self), sel, self->red, self->green, self->blue, alpha);
}

BOOL isEqual(UIColor* self, SEL, id other) {
    // Any object that isn't a UIColor is unequal. Components compare with exact floating-point ==,
    // so 0.5 and a computed 0.4999999 differ.
    if (!objc_isKindOfClass(other, UIColor::cls())) return NO;
    auto* color = static_cast<UIColor*>(other);
    return color->red == self->red && color->green == self->green && color->blue == self->blue &&
           color->alpha == self->alpha;
}

NSUInteger hash(UIColor* self, SEL) {
    std::hash<double> h;
    // The shifts keep swapped components apart. For example, red 1 and green 0 hash differently
    // from red 0 and green 1.
    return h(self->red) ^ (h(self->green) << 1) ^ (h(self->blue) << 2) ^ (h(self->alpha) << 3);
}

// Colours stand for their own Core Graphics colours.
id CGColor(UIColor* self, SEL) {
    return self;
}

UIColor* colorWithCGColor(Class, SEL, id color) {
    // The inverse of CGColor: a UIColor comes back as itself, and any other object gives nil.
    return objc_isKindOfClass(color, UIColor::cls()) ? static_cast<UIColor*>(color) : nullptr;
}

NSString* description(UIColor* self, SEL) {
    char text[96];
    // %g prints the shortest form, so opaque red reads "UIDeviceRGBColorSpace 1 0 0 1". snprintf
    // truncates rather than overruns the buffer.
    std::snprintf(text, sizeof text, "UIDeviceRGBColorSpace %g %g %g %g", self->red, self->green, self->blue,
                  self->alpha);
    return autoreleased(NSStringFromStd(text));
}

Class registerUIColor() {
    return objc::ClassBuilder<UIColor>("UIColor", objc::rootClass())
        .classMethod("colorWithRed:green:blue:alpha:", &colorWithRGBA)
        .classMethod("colorWithWhite:alpha:", &colorWithWhite)
        .classMethod("colorWithCGColor:", &colorWithCGColor)
        .classMethod("clearColor", &namedColor<0, 0, 0, 0>)
        .classMethod("whiteColor", &namedColor<100, 100, 100, 100>)
        .classMethod("blackColor", &namedColor<0, 0, 0, 100>)
        .classMethod("redColor", &namedColor<100, 0, 0, 100>)
        .classMethod("greenColor", &namedColor<0, 100, 0, 100>)
        .classMethod("blueColor", &namedColor<0, 0, 100, 100>)
        .classMethod("grayColor", &namedColor<50, 50, 50, 100>)
        .method("initWithRed:green:blue:alpha:", &initWithRGBA)
        .method("initWithWhite:alpha:", &initWithWhite)
        .method("getRed:green:blue:alpha:", &getRGBA)
        .method("colorWithAlphaComponent:", &colorWithAlphaComponent)
        .method("CGColor", &CGColor)
        .method("isEqual:", &isEqual)
        .method("hash", &hash)
        .method("description", &description)
        .registerClass();
}

}  // namespace

Class UIColor::cls() {
    static const Class registered = registerUIColor();
    return registered;
}

objc::Strong<UIColor> UIColorMake(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    // alloc plus init gives the caller a reference, and adopt takes it over, so the result is
    // owned without any autorelease.
    return objc::adopt(static_cast<UIColor*>(
        msg(msg(UIColor::cls(), "alloc"_sel), "initWithRed:green:blue:alpha:"_sel, red, green, blue, alpha)));
}

std::optional<UIColorRGBA> UIColorComponents(id color) {
    // Checking respondsToSelector first lets an object that isn't a colour give nullopt instead of
    // raising an unrecognized selector.
    if (!color || !msg<BOOL>(color, "respondsToSelector:"_sel, "getRed:green:blue:alpha:"_sel)) return std::nullopt;
    UIColorRGBA c{};
    // An object may answer NO even though it responds; that also gives nullopt.
    if (!msg<BOOL>(color, "getRed:green:blue:alpha:"_sel, &c.red, &c.green, &c.blue, &c.alpha)) return std::nullopt;
    return c;
}

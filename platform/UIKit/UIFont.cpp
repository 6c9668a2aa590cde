/*
 * Implements UIFont as a name plus a point size. Each constructor goes through fontNamed, which
 * builds an instance of the given class and returns it autoreleased. fontWithSize keeps the
 * receiver's class and name and changes only the size. Equality compares the size exactly and the
 * names by their text.
 */
#include <UIKit/UIFont.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

UIFont* fontNamed(Class cls, NSString* name, CGFloat size) {
    objc::Strong<UIFont> font = makeInstance<UIFont>(cls);
    // The name is kept as given, not copied.
    font->fontName = name;
    font->pointSize = size;
    return autoreleased(std::move(font));
}

UIFont* systemFontOfSize(Class cls, SEL, CGFloat size) {
    return fontNamed(cls, ".SFUIText-Regular"_ns, size);
}

UIFont* boldSystemFontOfSize(Class cls, SEL, CGFloat size) {
    return fontNamed(cls, ".SFUIText-Semibold"_ns, size);
}

// Any name gives a font: nothing here knows which fonts the phone has.
UIFont* fontWithNameSize(Class cls, SEL, NSString* name, CGFloat size) {
    // A nil name gives nil instead of a font.
    return name ? fontNamed(cls, name, size) : nil;
}

UIFont* fontWithSize(UIFont* self, SEL, CGFloat size) {
    // object_getClass keeps a subclass's font in that subclass.
    return fontNamed(object_getClass(self), self->fontName, size);
}

BOOL isEqual(UIFont* self, SEL, id other) {
    if (!objc_isKindOfClass(other, UIFont::cls())) return NO;
    auto* font = static_cast<UIFont*>(other);
    // Names compare as std::string, so two distinct NSString objects with the same text count as
    // equal.
    return font->pointSize == self->pointSize &&
           StdStringFromNSString(font->fontName) == StdStringFromNSString(self->fontName);
}

Class registerUIFont() {
    return objc::ClassBuilder<UIFont>("UIFont", objc::rootClass())
        .classMethod("systemFontOfSize:", &systemFontOfSize)
        .classMethod("boldSystemFontOfSize:", &boldSystemFontOfSize)
        .classMethod("fontWithName:size:", &fontWithNameSize)
        .method("fontWithSize:", &fontWithSize)
        .method("isEqual:", &isEqual)
        .property<&UIFont::fontName>("fontName")
        .property<&UIFont::pointSize>("pointSize")
        .registerClass();
}

}  // namespace

Class UIFont::cls() {
    static const Class registered = registerUIFont();
    return registered;
}

// UIColor: a colour by its red, green, blue and alpha components (0...1).
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>

struct UIColor : objc_object {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 0;

    static Class cls();
};

struct UIColorRGBA {
    CGFloat red, green, blue, alpha;
    friend constexpr bool operator==(const UIColorRGBA&, const UIColorRGBA&) = default;
};

objc::Strong<UIColor> UIColorMake(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

// The components of a colour, read through getRed:green:blue:alpha:; none for
// nil or an object that cannot answer them.
std::optional<UIColorRGBA> UIColorComponents(id color);

// UIToolbar: a bar of bar button items along the bottom of a screen.
#pragma once

#include <UIKit/UIView.h>

struct NSArray;

struct UIToolbar : UIView {
    objc::Strong<NSArray> items;
    objc::Strong<UIColor> barTintColor;
    NSInteger barStyle = 0;
    bool translucent = true;

    static Class cls();
};

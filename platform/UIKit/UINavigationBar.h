// UINavigationBar: the bar at the top of a navigation stack.
#pragma once

#include <UIKit/UIView.h>

enum : NSInteger {
    UIBarStyleDefault = 0,
    UIBarStyleBlack = 1,
};

struct UINavigationBar : UIView {
    objc::Strong<UIColor> barTintColor;
    objc::Strong<objc_object> titleTextAttributes;
    NSInteger barStyle = UIBarStyleDefault;
    bool translucent = true;

    static Class cls();
};

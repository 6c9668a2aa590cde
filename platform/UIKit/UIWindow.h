// UIWindow: the view at the top of a tree that shows on screen. The
// application lists its windows and knows which one is key.
#pragma once

#include <UIKit/UIView.h>

struct UIViewController;

struct UIWindow : UIView {
    objc::Strong<UIViewController> rootViewController;
    CGFloat windowLevel = 0;

    static Class cls();
};

// UIWindow: the view at the top of a tree that shows on screen. The
// application lists its windows and knows which one is key.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>

struct UIWindow : UIView {
    objc::Strong<UIViewController> rootViewController;
    CGFloat windowLevel = 0;

    static Class cls();
};

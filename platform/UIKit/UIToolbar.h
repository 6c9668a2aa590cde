// UIToolbar: a bar of bar button items along the bottom of a screen.
#pragma once

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>

struct UIToolbar : UIView {
    objc::Strong<NSArray> items;
    objc::Strong<UIColor> barTintColor;
    NSInteger barStyle = 0;
    bool translucent = true;

    static Class cls();
};

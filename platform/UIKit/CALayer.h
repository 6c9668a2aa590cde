// CALayer: what draws a view. Only the look that our code sets is kept;
// Core Graphics colours are UIColor objects here (see -[UIColor CGColor]).
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

struct CALayer : objc_object {
    CGFloat cornerRadius = 0;
    CGFloat borderWidth = 0;
    objc::Strong<objc_object> borderColor;
    objc::Strong<objc_object> backgroundColor;
    objc::Strong<objc_object> shadowColor;
    CGSize shadowOffset{0, -3};
    CGFloat shadowRadius = 3;
    float shadowOpacity = 0;
    float opacity = 1;
    bool masksToBounds = false;

    static Class cls();
};

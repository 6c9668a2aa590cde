// UIFont: a font by name and point size.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

struct UIFont : objc_object {
    objc::Strong<NSString> fontName;
    CGFloat pointSize = 0;

    static Class cls();
};

// UIScreen: the phone's screen, one per process.
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/objc.h>

struct UIScreen : objc_object {
    CGSize size{375, 667};
    CGFloat scale = 2;

    static Class cls();
    static UIScreen* main();
};

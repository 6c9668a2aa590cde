// UIDevice: what the phone says about itself, one per process.
#pragma once

#include <objc/objc.h>

enum : NSInteger {
    UIUserInterfaceIdiomUnspecified = -1,
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
};

struct UIDevice : objc_object {
    NSInteger userInterfaceIdiom = UIUserInterfaceIdiomPhone;

    static Class cls();
    static UIDevice* current();
};

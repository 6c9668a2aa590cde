// NSIndexPath: a row's place in a table, its section and its row within it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSIndexPath : objc_object {
    NSInteger section = 0;
    NSInteger row = 0;

    static Class cls();
};

objc::Strong<NSIndexPath> NSIndexPathMake(NSInteger row, NSInteger section);

// UINavigationItem: what a navigation bar shows for one view controller:
// its title or title view and the bar button items on either side.
#pragma once

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <objc/handles.h>
#include <objc/objc.h>

struct UINavigationItem : objc_object {
    objc::Strong<NSString> title;
    objc::Strong<UIView> titleView;
    objc::Strong<NSArray> leftBarButtonItems;  // nil when there are none
    objc::Strong<NSArray> rightBarButtonItems;
    objc::Strong<UIBarButtonItem> backBarButtonItem;
    objc::Strong<NSString> prompt;
    // The bar that shows the item: that of the navigation controller
    // showing the item's view controller, none otherwise.
    objc::Weak<objc_object> navigationBar;  // a UINavigationBar
    bool hidesBackButton = false;

    static Class cls();
};

objc::Strong<UINavigationItem> UINavigationItemMake(NSString* title);

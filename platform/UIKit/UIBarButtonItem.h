// UIBarButtonItem: a button on a navigation bar or a toolbar. It holds its
// target weakly, as the phone does; pressing it sends the action.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>
#include <objc/handles.h>
#include <objc/objc.h>

enum : NSInteger {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

enum : NSInteger {
    UIBarButtonSystemItemDone = 0,
    UIBarButtonSystemItemCancel = 1,
    UIBarButtonSystemItemEdit = 2,
    UIBarButtonSystemItemSave = 3,
    UIBarButtonSystemItemAdd = 4,
    UIBarButtonSystemItemFlexibleSpace = 5,
    UIBarButtonSystemItemFixedSpace = 6,
    UIBarButtonSystemItemCompose = 7,
    UIBarButtonSystemItemReply = 8,
    UIBarButtonSystemItemAction = 9,
    UIBarButtonSystemItemTrash = 16,
};

struct UIBarButtonItem : objc_object {
    objc::Strong<NSString> title;
    objc::Strong<objc_object> image;  // a UIImage
    objc::Strong<UIView> customView;
    objc::Strong<UIColor> tintColor;
    objc::Weak<objc_object> target;
    SEL action = nullptr;
    NSInteger style = UIBarButtonItemStylePlain;
    NSInteger systemItem = -1;  // none: a title, image or custom view item
    NSInteger tag = 0;
    double width = 0;
    bool enabled = true;

    static Class cls();
};

namespace UIKit {

// A user's press: sends the action to the target, with the item as the
// argument when the action takes one. A disabled item, or one without a
// target or action, does nothing; answers whether the action was sent.
bool pressBarButtonItem(id item);

}  // namespace UIKit

// UIViewController: manages one view, loaded on first use, and takes part
// in navigation and presentation. A parent or presenter owns the
// controllers it shows; they point back at it weakly.
#pragma once

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIColor.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIView.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>

enum class UIViewControllerAppearance : uint8_t { Disappeared, Appearing, Appeared, Disappearing };

struct UIViewController : objc_object {
    objc::Strong<UIView> view;
    objc::Strong<NSString> title;
    objc::Strong<NSString> nibName;
    objc::Strong<objc_object> nibBundle;
    objc::Strong<UINavigationItem> navigationItem;  // made on first use
    objc::Strong<UIBarButtonItem> editButtonItem;   // made on first use
    objc::Strong<NSArray> toolbarItems;
    objc::Weak<UIViewController> parentViewController;
    objc::Strong<UIViewController> presentedViewController;
    objc::Weak<UIViewController> presentingViewController;
    // While this controller presents another full screen: the view of its
    // outermost container, taken out of the window, and where it stood.
    objc::Strong<UIView> coveredView;
    objc::Weak<UIView> coveredSuperview;
    NSInteger coveredIndex = 0;
    UIViewControllerAppearance appearance = UIViewControllerAppearance::Disappeared;
    bool appearanceAnimated = false;
    bool editing = false;

    static Class cls();
};

namespace UIKit {

// Plays a whole appearance change on `controller` and the child it shows:
// viewWillAppear: then viewDidAppear: (or the disappearing pair). Calls
// that would repeat the current state are left out.
void appearViewController(id controller, bool animated);
void disappearViewController(id controller, bool animated);

}  // namespace UIKit

// UIAlertView: a titled message with buttons. Once shown it is one of the
// process's visible alerts, which keep it alive until it is dismissed. The
// delegate is held weakly.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>

#include <vector>

struct UIAlertView : UIView {
    objc::Strong<NSString> title;
    objc::Strong<NSString> message;
    objc::Weak<objc_object> delegate;
    std::vector<objc::Strong<NSString>> buttonTitles;
    NSInteger cancelButtonIndex = -1;
    NSInteger firstOtherButtonIndex = -1;
    bool visible = false;

    static Class cls();
};

namespace UIKit {

// The alerts shown and not yet dismissed, the oldest first.
std::vector<objc::Strong<UIAlertView>> UIAlertViewVisibleAlerts();

// A user's tap on a button: the delegate hears
// alertView:clickedButtonAtIndex:, then the alert is dismissed with that
// button. Answers NO for an alert that is not showing or a button it lacks.
bool tapAlertViewButton(id alertView, NSInteger buttonIndex);

}  // namespace UIKit

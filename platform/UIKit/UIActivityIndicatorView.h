// UIActivityIndicatorView: a spinner, hidden while stopped unless told not
// to be.
#pragma once

#include <UIKit/UIView.h>

enum : NSInteger {
    UIActivityIndicatorViewStyleWhiteLarge = 0,
    UIActivityIndicatorViewStyleWhite = 1,
    UIActivityIndicatorViewStyleGray = 2,
};

struct UIActivityIndicatorView : UIView {
    NSInteger activityIndicatorViewStyle = UIActivityIndicatorViewStyleWhite;
    objc::Strong<UIColor> color;
    bool animating = false;
    bool hidesWhenStopped = true;

    UIActivityIndicatorView() { hidden = true; }

    static Class cls();
};

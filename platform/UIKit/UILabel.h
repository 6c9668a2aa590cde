// UILabel: a view showing a line or a few lines of text. Its size comes
// from a plain metric: each character is 0.6 of the point size wide, each
// line 1.2 of it high.
#pragma once

#include <UIKit/UIFont.h>
#include <UIKit/UIView.h>

enum : NSInteger {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
};

struct UILabel : UIView {
    objc::Strong<NSString> text;
    objc::Strong<UIFont> font;        // none: the system font of 17 points
    objc::Strong<UIColor> textColor;  // none: black
    NSInteger textAlignment = NSTextAlignmentLeft;
    NSInteger numberOfLines = 1;
    NSInteger lineBreakMode = 4;  // truncating the tail
    CGFloat minimumScaleFactor = 0;
    bool enabled = true;
    bool adjustsFontSizeToFitWidth = false;

    UILabel() { userInteractionEnabled = false; }

    static Class cls();
};

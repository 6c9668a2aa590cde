// UITableViewCell: one row of a table: a content view holding its labels,
// an accessory, and backgrounds for its normal and selected looks.
#pragma once

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>

enum : NSInteger {
    UITableViewCellStyleDefault = 0,
    UITableViewCellStyleValue1 = 1,
    UITableViewCellStyleValue2 = 2,
    UITableViewCellStyleSubtitle = 3,
};

enum : NSInteger {
    UITableViewCellAccessoryNone = 0,
    UITableViewCellAccessoryDisclosureIndicator = 1,
    UITableViewCellAccessoryDetailDisclosureButton = 2,
    UITableViewCellAccessoryCheckmark = 3,
};

enum : NSInteger {
    UITableViewCellSelectionStyleNone = 0,
    UITableViewCellSelectionStyleBlue = 1,
    UITableViewCellSelectionStyleGray = 2,
    UITableViewCellSelectionStyleDefault = 3,
};

struct UITableViewCell : UIView {
    objc::Strong<NSString> reuseIdentifier;
    objc::Strong<UIView> contentView;
    objc::Strong<UIView> textLabel;        // a UILabel, made on first use
    objc::Strong<UIView> detailTextLabel;  // a UILabel, made on first use; none in the default style
    objc::Strong<UIView> accessoryView;
    objc::Strong<UIView> backgroundView;
    objc::Strong<UIView> selectedBackgroundView;
    NSInteger style = UITableViewCellStyleDefault;
    NSInteger accessoryType = UITableViewCellAccessoryNone;
    NSInteger selectionStyle = UITableViewCellSelectionStyleDefault;
    bool selected = false;
    bool highlighted = false;
    bool editing = false;

    static Class cls();
};

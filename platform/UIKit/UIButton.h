// UIButton: a control with a title and an image per state.
#pragma once

#include <UIKit/UIControl.h>
#include <UIKit/UIImage.h>
#include <UIKit/UILabel.h>

#include <map>

enum : NSInteger {
    UIButtonTypeCustom = 0,
    UIButtonTypeSystem = 1,
    UIButtonTypeDetailDisclosure = 2,
    UIButtonTypeInfoLight = 3,
    UIButtonTypeInfoDark = 4,
    UIButtonTypeContactAdd = 5,
};

struct UIButton : UIControl {
    NSInteger buttonType = UIButtonTypeCustom;
    std::map<NSUInteger, objc::Strong<NSString>> titles;
    std::map<NSUInteger, objc::Strong<UIImage>> images;
    std::map<NSUInteger, objc::Strong<UIColor>> titleColors;
    objc::Strong<UILabel> titleLabel;  // made on first use

    static Class cls();
};

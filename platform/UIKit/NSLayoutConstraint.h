// NSLayoutConstraint: "item.attribute = toItem.attribute × multiplier +
// constant", kept by the view it is added to (-[UIView addConstraint:],
// read back with -constraints). The items are held weakly, as on the
// phone; no layout is solved from them.
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

enum NSLayoutAttribute : NSInteger {
    NSLayoutAttributeNotAnAttribute = 0,
    NSLayoutAttributeLeft = 1,
    NSLayoutAttributeRight = 2,
    NSLayoutAttributeTop = 3,
    NSLayoutAttributeBottom = 4,
    NSLayoutAttributeLeading = 5,
    NSLayoutAttributeTrailing = 6,
    NSLayoutAttributeWidth = 7,
    NSLayoutAttributeHeight = 8,
    NSLayoutAttributeCenterX = 9,
    NSLayoutAttributeCenterY = 10,
};

enum NSLayoutRelation : NSInteger {
    NSLayoutRelationLessThanOrEqual = -1,
    NSLayoutRelationEqual = 0,
    NSLayoutRelationGreaterThanOrEqual = 1,
};

struct NSLayoutConstraint : objc_object {
    objc::Weak<objc_object> firstItem;
    objc::Weak<objc_object> secondItem;
    NSInteger firstAttribute = NSLayoutAttributeNotAnAttribute;
    NSInteger secondAttribute = NSLayoutAttributeNotAnAttribute;
    NSInteger relation = NSLayoutRelationEqual;
    CGFloat multiplier = 1;
    CGFloat constant = 0;

    static Class cls();
};

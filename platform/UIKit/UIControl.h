// UIControl: a view that sends actions to targets when events happen to it.
// Targets are not retained, as on the phone.
#pragma once

#include <UIKit/UIView.h>

#include <vector>

enum : NSUInteger {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventAllEvents = 0xFFFFFFFF,
};

enum : NSUInteger {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

struct UIControlTarget {
    objc::Weak<objc_object> target;
    SEL action;
    NSUInteger events;
};

struct UIControl : UIView {
    std::vector<UIControlTarget> targets;
    bool enabled = true;
    bool selected = false;
    bool highlighted = false;

    static Class cls();
};

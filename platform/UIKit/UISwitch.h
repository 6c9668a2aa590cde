// UISwitch: an on/off control of the phone's fixed size.
#pragma once

#include <UIKit/UIControl.h>

inline constexpr CGSize UISwitchSize{51, 31};

struct UISwitch : UIControl {
    objc::Strong<UIColor> onTintColor;
    objc::Strong<UIColor> thumbTintColor;
    bool on = false;

    static Class cls();
};

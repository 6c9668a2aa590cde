// UISlider: a value within a range, kept inside it.
#pragma once

#include <UIKit/UIControl.h>

struct UISlider : UIControl {
    float value = 0;
    float minimumValue = 0;
    float maximumValue = 1;
    objc::Strong<UIColor> minimumTrackTintColor;
    objc::Strong<UIColor> maximumTrackTintColor;
    objc::Strong<UIColor> thumbTintColor;
    bool continuous = true;

    static Class cls();
};

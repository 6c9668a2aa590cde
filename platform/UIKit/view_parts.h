// What UIView's declaration gathers from the files that hold its other jobs.
#pragma once

#include <UIKit/UIView.h>
#include <objc/class_builder.h>

namespace UIKit {

// +animateWithDuration:... (UIViewAnimation.cpp).
void addAnimationMethods(objc::ClassBuilder<UIView>& view);

// +appearance (UIAppearance.cpp).
void addAppearanceMethods(objc::ClassBuilder<UIView>& view);

// Gives a new view the values recorded on the appearance proxies of its
// class and of its superclasses (the nearest class's value wins).
void applyAppearance(UIView* view);

}  // namespace UIKit

// What UIView's declaration gathers from the files that hold its other jobs.
#pragma once

#include <UIKit/UIView.h>
#include <objc/class_builder.h>

#include <utility>
#include <vector>

namespace UIKit {

// +animateWithDuration:... (UIViewAnimation.cpp).
void addAnimationMethods(objc::ClassBuilder<UIView>& view);

// +appearance (UIAppearance.cpp).
void addAppearanceMethods(objc::ClassBuilder<UIView>& view);

// Gives a new view the values recorded on the appearance proxies of its
// class and of its superclasses (the nearest class's value wins).
void applyAppearance(UIView* view);

// A view that moves into a window takes, for itself and every view inside
// it, the proxies' values as they stand now: those of its class's proxies,
// then those of the proxies for its class contained in a class that one of
// its superviews, or the controller of one of them, is a kind of. A value
// that the view was given other than by a proxy stays.
void applyAppearanceInWindow(UIView* view);

// The setters and values of the contained proxies that apply to `view`
// where it stands (UIAppearanceContainment.cpp).
std::vector<std::pair<SEL, id>> containedAppearance(UIView* view);

// Sets a proxy's value on `view` unless the view holds a value of its own.
void setAppearanceValue(UIView* view, SEL setter, id value);

}  // namespace UIKit

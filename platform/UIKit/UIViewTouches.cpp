// What of a view the user sees and can touch, as the phone decides it when
// it looks for the view under a finger.
#include <UIKit/UIControl.h>
#include <UIKit/UIView.h>

#include <objc/runtime.h>

namespace {

// Below this alpha the phone neither draws a view nor hit-tests it.
constexpr CGFloat invisibleAlpha = 0.01;

bool shown(const UIView* view) {
    return !view->hidden && view->alpha >= invisibleAlpha;
}

}  // namespace

bool UIViewIsVisible(id object) {
    if (!objc_isKindOfClass(object, UIView::cls())) return false;
    Class windowClass = objc_getClass("UIWindow");
    UIView* top = nullptr;
    for (UIView* view = static_cast<UIView*>(object); view; view = view->superview) {
        if (!shown(view)) return false;
        top = view;
    }
    return windowClass && objc_isKindOfClass(top, windowClass);
}

bool UIViewTakesTouches(id object) {
    if (!objc_isKindOfClass(object, UIView::cls())) return false;
    if (objc_isKindOfClass(object, UIControl::cls()) && !static_cast<UIControl*>(object)->enabled) return false;
    for (UIView* view = static_cast<UIView*>(object); view; view = view->superview)
        if (!shown(view) || !view->userInteractionEnabled) return false;
    return true;
}

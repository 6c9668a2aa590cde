/*
 * Implements UIGestureRecognizer's target-action list, its weak view and delegate links and its
 * point conversion, plus UITapGestureRecognizer's tap and touch counts. Targets are stored weakly
 * with their action. Removal matches by target and action, and a nil for either matches any value.
 * locationInView converts the stored location, held in the recognizer's view's coordinates, into
 * another view's coordinates by taking both points up to their topmost superview.
 */
#include <UIKit/UIGestureRecognizer.h>

#include <Foundation/deferred_send.h>
#include <UIKit/UIView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

void addTarget(UIGestureRecognizer* self, SEL, id target, SEL action) {
    // A nil target or action is ignored. Adding the same pair twice gives two entries.
    if (!target || !action) return;
    self->targets.push_back({target, action});
}

void removeTarget(UIGestureRecognizer* self, SEL, id target, SEL action) {
    std::erase_if(self->targets, [&](const UIGestureRecognizer::TargetAction& t) {
        // A nil target or action matches any, so removeTarget:nil action:nil clears the whole
        // list.
        return (!target || t.target.get() == target) && (!action || t.action == action);
    });
}

UIGestureRecognizer* initWithTarget(UIGestureRecognizer* self, SEL, id target, SEL action) {
    // The superclass init runs first; if it gives nil, no target is added.
    self = msg<UIGestureRecognizer*>(self, "init"_sel);
    if (self) addTarget(self, nullptr, target, action);
    return self;
}

UIView* view(UIGestureRecognizer* self, SEL) {
    return self->view.get();
}

id delegate(UIGestureRecognizer* self, SEL) {
    return self->delegate.get();
}

void setDelegate(UIGestureRecognizer* self, SEL, id delegate) {
    self->delegate = delegate;
}

// From the recognizer's view to `other` through the window they share:
// frames are offsets from each superview's bounds origin.
CGPoint inWindow(UIView* view, CGPoint point) {
    // Stops at the view with no superview, so the result is in that view's coordinates. For
    // example, a view at frame origin (10, 20) in a superview whose bounds origin is (0, 5) turns
    // (1, 1) into (11, 16).
    for (UIView* v = view; v && v->superview; v = v->superview) {
        point.x += v->frame.origin.x - v->superview->boundsOrigin.x;
        point.y += v->frame.origin.y - v->superview->boundsOrigin.y;
    }
    return point;
}

CGPoint locationInView(UIGestureRecognizer* self, SEL, UIView* other) {
    UIView* view = self->view.get();
    // With no view there is nothing to convert from, and the same view needs no conversion.
    if (!view || other == view) return self->location;
    CGPoint there = inWindow(view, self->location);
    // A nil other leaves the origin at zero, so the result is in the topmost view's coordinates.
    CGPoint origin = other ? inWindow(other, CGPointZero) : CGPointZero;
    // The difference between the two points taken up to the top.
    return {there.x - origin.x, there.y - origin.y};
}

Class registerUIGestureRecognizer() {
    return objc::ClassBuilder<UIGestureRecognizer>("UIGestureRecognizer", objc::rootClass())
        .method("initWithTarget:action:", &initWithTarget)
        .method("addTarget:action:", &addTarget)
        .method("removeTarget:action:", &removeTarget)
        .method("view", &view)
        .method("delegate", &delegate)
        .method("setDelegate:", &setDelegate)
        .method("locationInView:", &locationInView)
        .property<&UIGestureRecognizer::state>("state", "setState:")
        .property<&UIGestureRecognizer::enabled>("isEnabled", "setEnabled:")
        .property<&UIGestureRecognizer::cancelsTouchesInView>("cancelsTouchesInView", "setCancelsTouchesInView:")
        .registerClass();
}

Class registerUITapGestureRecognizer() {
    return objc::ClassBuilder<UITapGestureRecognizer>("UITapGestureRecognizer", UIGestureRecognizer::cls())
        .property<&UITapGestureRecognizer::numberOfTapsRequired>("numberOfTapsRequired", "setNumberOfTapsRequired:")
        .property<&UITapGestureRecognizer::numberOfTouchesRequired>("numberOfTouchesRequired",
                                                                    "setNumberOfTouchesRequired:")
        .registerClass();
}

}  // namespace

Class UIGestureRecognizer::cls() {
    static const Class registered = registerUIGestureRecognizer();
    return registered;
}

Class UITapGestureRecognizer::cls() {
    static const Class registered = registerUITapGestureRecognizer();
    return registered;
}

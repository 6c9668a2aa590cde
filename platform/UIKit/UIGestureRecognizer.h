// UIGestureRecognizer and UITapGestureRecognizer: watch a view's touches
// and send their actions to their targets, which they hold weakly. A view
// owns the recognizers added to it; they point back at it weakly.
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <vector>

struct UIView;

enum : NSInteger {
    UIGestureRecognizerStatePossible = 0,
    UIGestureRecognizerStateBegan = 1,
    UIGestureRecognizerStateChanged = 2,
    UIGestureRecognizerStateEnded = 3,
    UIGestureRecognizerStateCancelled = 4,
    UIGestureRecognizerStateFailed = 5,
    UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
};

struct UIGestureRecognizer : objc_object {
    struct TargetAction {
        objc::Weak<objc_object> target;
        SEL action;
    };
    std::vector<TargetAction> targets;
    objc::Weak<UIView> view;
    objc::Weak<objc_object> delegate;
    CGPoint location;  // in the view's coordinates
    NSInteger state = UIGestureRecognizerStatePossible;
    bool enabled = true;
    bool cancelsTouchesInView = true;

    static Class cls();
};

struct UITapGestureRecognizer : UIGestureRecognizer {
    NSUInteger numberOfTapsRequired = 1;
    NSUInteger numberOfTouchesRequired = 1;

    static Class cls();
};

namespace UIKit {

// A user's tap at `point` (in the view's coordinates) on a view that takes
// touches (UIViewTakesTouches): every enabled tap recognizer of the view
// that its delegate lets begin takes the location, is recognized and sends
// its actions. Answers how many recognized it.
int tapView(id view, CGPoint point);

// Adds -addGestureRecognizer:, -removeGestureRecognizer: and
// -gestureRecognizers to UIView; done when UIKit is loaded.
void addGestureRecognizerMethods();

}  // namespace UIKit

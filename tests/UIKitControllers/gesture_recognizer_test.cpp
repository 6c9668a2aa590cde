/*
 * Checks UITapGestureRecognizer on a view inside a root view. UIKit::tapView taps a point given in
 * the tapped view's coordinates and returns how many recognizers recognized it. The target, a
 * TapTarget, logs the recognizer's state and the tap's location in the recognizer's view and in a
 * reference view. Other tests cover taps that are ignored, and the ownership between views,
 * recognizers and targets.
 */
#include "call_log.h"

#include <Foundation/NSArray.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UIView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

struct TapTarget : CallLog {
    // Weak, so the target does not keep the root view alive; SetUp points it at root.
    objc::Weak<UIView> reference;
};

// Logs "state x,y x,y": the location in the recognizer's own view, then the location in reference.
void tapped(TapTarget* self, SEL sel, UIGestureRecognizer* recognizer) {
    CGPoint inView = msg<CGPoint>(recognizer, "locationInView:"_sel, msg<UIView*>(recognizer, "view"_sel));
    CGPoint inReference = msg<CGPoint>(recognizer, "locationInView:"_sel, self->reference.get());
    // int() truncates each coordinate to whole points.
    logCall(self, sel,
            std::to_string(msg<NSInteger>(recognizer, "state"_sel)) + " " + std::to_string(int(inView.x)) + "," +
                std::to_string(int(inView.y)) + " " + std::to_string(int(inReference.x)) + "," +
                std::to_string(int(inReference.y)));
}

Class targetClass() {
    static const Class cls =
        objc::ClassBuilder<TapTarget>("TapTarget", objc::rootClass()).method("tapped:", &tapped).registerClass();
    return cls;
}

class GestureRecognizerTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<TapTarget> target =
        objc::adopt(static_cast<TapTarget*>(msg(msg(targetClass(), "alloc"_sel), "init"_sel)));
    // root spans 320x480 from the origin. view is 200x50 at (20,100), placed inside root by SetUp.
    objc::Strong<UIView> root = UIViewMake(UIView::cls(), CGRectMake(0, 0, 320, 480));
    objc::Strong<UIView> view = UIViewMake(UIView::cls(), CGRectMake(20, 100, 200, 50));
    objc::Strong<UITapGestureRecognizer> tap = objc::adopt(
        msg<UITapGestureRecognizer*>(msg(UITapGestureRecognizer::cls(), "alloc"_sel), "initWithTarget:action:"_sel,
                                     static_cast<id>(target.get()), "tapped:"_sel));

    void SetUp() override {
        msg<void>(root, "addSubview:"_sel, view.get());
        // view must be a subview of root for locations to convert between the two views.
        target->reference = root.get();
    }
};

TEST_F(GestureRecognizerTest, ATapIsRecognizedAtItsLocation) {
    EXPECT_EQ(msg<NSUInteger>(tap, "numberOfTapsRequired"_sel), 1u);
    EXPECT_TRUE(msg<BOOL>(tap, "cancelsTouchesInView"_sel));
    msg<void>(view, "addGestureRecognizer:"_sel, static_cast<id>(tap.get()));
    EXPECT_EQ(msg(tap, "view"_sel), view.get());
    EXPECT_EQ(msg(msg(view, "gestureRecognizers"_sel), "firstObject"_sel), tap.get());

    // Point (15,25) in view is (20+15, 100+25) = (35,125) in root. State 3 is the recognized
    // state, and one recognizer acted.
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(15, 25)), 1);
    EXPECT_EQ(target->calls, std::vector<std::string>{"tapped: 3 15,25 35,125"})
        << "recognized, in the view and in its superview";
    // Once the action has run, the recognizer is back in the Possible state.
    EXPECT_EQ(msg<NSInteger>(tap, "state"_sel), UIGestureRecognizerStatePossible);
}

TEST_F(GestureRecognizerTest, OnlyEnabledRecognizersOfTheTappedViewAct) {
    msg<void>(view, "addGestureRecognizer:"_sel, static_cast<id>(tap.get()));
    // (30,110) in root falls inside view at (10,10), yet nothing is recognized: only recognizers
    // of the tapped view itself act.
    EXPECT_EQ(UIKit::tapView(root, CGPointMake(30, 110)), 0);
    msg<void>(tap, "setEnabled:"_sel, NO);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 0);
    msg<void>(tap, "setEnabled:"_sel, YES);
    msg<void>(view, "removeGestureRecognizer:"_sel, static_cast<id>(tap.get()));
    // Removing the recognizer clears its view, and a tap on view then reaches no recognizer.
    EXPECT_EQ(msg(tap, "view"_sel), nil);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 0);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(GestureRecognizerTest, AViewThatTakesNoTouchesRecognizesNoTap) {
    msg<void>(view, "addGestureRecognizer:"_sel, static_cast<id>(tap.get()));
    // Turning off interaction on root blocks taps on its subview; hiding view below blocks them
    // too.
    msg<void>(root, "setUserInteractionEnabled:"_sel, NO);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 0);
    msg<void>(root, "setUserInteractionEnabled:"_sel, YES);
    msg<void>(view, "setHidden:"_sel, YES);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 0);
    msg<void>(view, "setHidden:"_sel, NO);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 1);
}

TEST_F(GestureRecognizerTest, TheViewOwnsItsRecognizersWhichHoldTheirTargetsWeakly) {
    msg<void>(view, "addGestureRecognizer:"_sel, static_cast<id>(tap.get()));
    objc::Weak<UITapGestureRecognizer> recognizer = tap.get();
    objc::Weak<TapTarget> gone = target.get();
    // view still retains the recognizer, but nothing retains the target, which is freed.
    tap = nil;
    target = nil;
    EXPECT_FALSE(gone);
    ASSERT_TRUE(recognizer);
    EXPECT_EQ(UIKit::tapView(view, CGPointMake(1, 1)), 1) << "recognized, with no one left to tell";
    msg<void>(view, "removeFromSuperview"_sel);
    // root holds view as a subview, so view must be removed before dropping its handle frees it
    // and its recognizers.
    view = nil;
    EXPECT_FALSE(recognizer) << "recognizers go with their view";
}

}  // namespace

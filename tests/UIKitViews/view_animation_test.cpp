/*
 * Checks UIView block animations. The animations block takes effect during the call, while the
 * completion waits on the main loop's clock, which dispatch::runFor runs forward.
 */
#include "uikit_test.h"

#include <UIKit/UIViewAnimation.h>
#include <dispatch/main_loop.h>

#include <vector>

namespace {

using ViewAnimationTest = UIKitTest;

// The end state is set at once; the completion waits for the clock.
TEST_F(ViewAnimationTest, TheCompletionRunsOnlyOnceTheDurationHasPassed) {
    objc::Strong<UIView> view = makeView();
    std::vector<BOOL> finished;
    // A 0.2 delay plus a 0.3 duration puts the completion at 0.5.
    msg<void>(objc_getClass("UIView"), "animateWithDuration:delay:options:animations:completion:"_sel, 0.3, 0.2,
              NSUInteger{UIViewAnimationOptionCurveEaseOut},
              UIViewAnimationsBlock([&] { msg<void>(view, "setAlpha:"_sel, 0.0); }),
              UIViewAnimationCompletionBlock([&](BOOL done) { finished.push_back(done); }));
    EXPECT_EQ(msg<CGFloat>(view, "alpha"_sel), 0.0);
    EXPECT_TRUE(finished.empty());

    // At 0.49 nothing has run. The next 0.01 reaches 0.5, and the completion runs once, told the
    // animation finished.
    dispatch::runFor(0.49);
    EXPECT_TRUE(finished.empty());
    dispatch::runFor(0.01);
    EXPECT_EQ(finished, std::vector<BOOL>{YES});
}

TEST_F(ViewAnimationTest, AnimationsWithoutACompletionLeaveNothingQueued) {
    objc::Strong<UIView> view = makeView();
    msg<void>(objc_getClass("UIView"), "animateWithDuration:animations:"_sel, 0.25,
              UIViewAnimationsBlock([&] { msg<void>(view, "setHidden:"_sel, true); }));
    EXPECT_TRUE(msg<BOOL>(view, "isHidden"_sel));
    // With no completion, no work is left on the main loop.
    EXPECT_EQ(dispatch::pendingCount(), 0u);
}

}  // namespace

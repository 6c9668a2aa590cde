/*
 * Checks UIAlertView against a delegate class built at run time on CallLog. The tests cover button
 * titles and indices, the delegate calls a user's tap makes compared with a dismissal from code,
 * taps that do nothing, and a weakly held delegate. show() leaves the new alert held by the
 * process's visible alerts, while the fixture keeps only a Weak reference. That lets a test see
 * the alert released once it is dismissed.
 */
#include "call_log.h"

#include <Foundation/NSString.h>
#include <UIKit/UIAlertView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

// Serves all three delegate selectors and logs the selector with the index, for example
// "alertView:clickedButtonAtIndex: 1".
void withIndex(CallLog* self, SEL sel, id, NSInteger index) {
    logCall(self, sel, std::to_string(index));
}

Class delegateClass() {
    // Built on the first call and kept in a function-local static, so every test shares one
    // registered class.
    static const Class cls = objc::ClassBuilder<CallLog>("AlertDelegate", objc::rootClass())
                                 .method("alertView:clickedButtonAtIndex:", &withIndex)
                                 .method("alertView:willDismissWithButtonIndex:", &withIndex)
                                 .method("alertView:didDismissWithButtonIndex:", &withIndex)
                                 .registerClass();
    return cls;
}

class AlertViewTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<CallLog> delegate = makeLogger(delegateClass());
    objc::Weak<UIAlertView> alert;

    // Shown and left to the process's visible alerts, as code on the phone
    // does with the alerts it makes.
    void show() {
        // made drops its reference when show returns, so the alert lives on only through the
        // visible alerts. The Weak alert turns nil once they let it go.
        auto made = objc::adopt(
            msg<UIAlertView*>(msg(UIAlertView::cls(), "alloc"_sel),
                              "initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitle:"_sel, "Alarm"_ns,
                              "Snooze?"_ns, static_cast<id>(delegate.get()), "Stop"_ns, "Snooze"_ns));
        msg<void>(made, "show"_sel);
        alert = made.get();
    }
};

TEST_F(AlertViewTest, HoldsItsTitlesInButtonOrder) {
    show();
    EXPECT_EQ(msg<NSInteger>(alert.get(), "numberOfButtons"_sel), 2);
    // The cancel title takes index 0 and the other button title takes index 1.
    EXPECT_EQ(msg<NSInteger>(alert.get(), "cancelButtonIndex"_sel), 0);
    EXPECT_TRUE(NSStringEquals(msg(alert.get(), "buttonTitleAtIndex:"_sel, NSInteger{1}), "Snooze"));
    // An added button takes the next index, 2. Index 3 is then past the end and gives nil.
    EXPECT_EQ(msg<NSInteger>(alert.get(), "addButtonWithTitle:"_sel, "Later"_ns), 2);
    EXPECT_EQ(msg(alert.get(), "buttonTitleAtIndex:"_sel, NSInteger{3}), nil);
    EXPECT_TRUE(NSStringEquals(msg(alert.get(), "title"_sel), "Alarm"));
    EXPECT_TRUE(NSStringEquals(msg(alert.get(), "message"_sel), "Snooze?"));
}

TEST_F(AlertViewTest, AUsersTapClicksTheButtonButDismissingFromCodeDoesNot) {
    struct Case {
        bool tapped;
        std::vector<std::string> heard;
    } cases[] = {
        {true,
         {"alertView:clickedButtonAtIndex: 1", "alertView:willDismissWithButtonIndex: 1",
          "alertView:didDismissWithButtonIndex: 1"}},
        {false, {"alertView:willDismissWithButtonIndex: 1", "alertView:didDismissWithButtonIndex: 1"}},
    };
    for (const Case& c : cases) {
        // The delegate is shared by both cases, so its log is cleared. show() then makes a new
        // alert for each case.
        delegate->calls.clear();
        show();
        ASSERT_EQ(UIKit::UIAlertViewVisibleAlerts().size(), 1u);
        EXPECT_EQ(UIKit::UIAlertViewVisibleAlerts()[0].get(), alert.get());
        // A tap logs clickedButtonAtIndex: before the two dismiss calls; a dismissal from code
        // skips the click.
        if (c.tapped) EXPECT_TRUE(UIKit::tapAlertViewButton(alert.get(), 1));
        else msg<void>(alert.get(), "dismissWithClickedButtonIndex:animated:"_sel, NSInteger{1}, YES);
        EXPECT_EQ(delegate->calls, c.heard) << (c.tapped ? "tapped" : "dismissed from code");
        EXPECT_TRUE(UIKit::UIAlertViewVisibleAlerts().empty());
        EXPECT_FALSE(alert) << "a dismissed alert is released";
    }
}

TEST_F(AlertViewTest, TapsOnMissingButtonsOrHiddenAlertsDoNothing) {
    show();
    // Index 2 is past the two buttons and -1 is below zero. Both return false without any delegate
    // call.
    EXPECT_FALSE(UIKit::tapAlertViewButton(alert.get(), 2));
    EXPECT_FALSE(UIKit::tapAlertViewButton(alert.get(), -1));
    EXPECT_TRUE(delegate->calls.empty());
    msg<void>(alert.get(), "dismissWithClickedButtonIndex:animated:"_sel, NSInteger{0}, NO);
    // Clearing drops the dismiss calls, so the check below sees only what the tap on the dismissed
    // alert did.
    delegate->calls.clear();
    EXPECT_FALSE(UIKit::tapAlertViewButton(alert.get(), 0));
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(AlertViewTest, HoldsItsDelegateWeakly) {
    show();
    objc::Weak<CallLog> gone = delegate.get();
    // Dropping the fixture's strong reference frees the delegate, since the alert did not retain
    // it. A tap still succeeds with no delegate left to tell.
    delegate = nil;
    EXPECT_FALSE(gone);
    EXPECT_TRUE(UIKit::tapAlertViewButton(alert.get(), 0));
}

}  // namespace

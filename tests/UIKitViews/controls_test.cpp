/*
 * Checks UIKit controls: target-action dispatch and removal, slider range clamping, the switch's
 * fixed size, button titles per state and the activity indicator's visibility. ActionRecorder is a
 * class registered at run time whose methods log each action they receive. A test adds it as a
 * target, sends control events and compares the log.
 */
#include "uikit_test.h"

#include <Foundation/NSString.h>
#include <UIKit/UIControl.h>
#include <UIKit/UISwitch.h>
#include <objc/class_builder.h>

#include <vector>

namespace {

using ControlsTest = UIKitTest;

// An Objective-C object whose C++ member received collects, per action, the selector name and the
// sender passed in. The static functions are the method bodies; like method implementations, they
// take self and the selector first.
struct ActionRecorder : objc_object {
    std::vector<std::pair<const char*, id>> received;

    // tapped takes no sender, so its entry records nil.
    static void noArgument(ActionRecorder* self, SEL) { self->received.push_back({"tapped", nil}); }
    static void sender(ActionRecorder* self, SEL, id control) { self->received.push_back({"changed:", control}); }
    // The event argument is dropped, so only the control is logged.
    static id senderAndEvent(ActionRecorder* self, SEL, id control, id) {
        self->received.push_back({"changed:event:", control});
        return self;
    }

    // The function-local static registers the class once, on the first call, and later calls reuse
    // it. adopt takes over the reference from new.
    static objc::Strong<ActionRecorder> make() {
        static const Class cls = objc::ClassBuilder<ActionRecorder>("ActionRecorder", "NSObject")
                                     .method("tapped", &noArgument)
                                     .method("changed:", &sender)
                                     .method("changed:event:", &senderAndEvent)
                                     .registerClass();
        return objc::adopt(static_cast<ActionRecorder*>(msg(cls, "new"_sel)));
    }
};

TEST_F(ControlsTest, ActionsGoToTheTargetsOfTheEventsSentWithTheControlWhenTheyTakeIt) {
    objc::Strong<UIView> control = makeView("UIControl");
    objc::Strong<ActionRecorder> recorder = ActionRecorder::make();
    // The recorder is added three times: tapped for touch-up-inside, and both changed: and
    // changed:event: for value changes, so one value-changed send must call two methods.
    msg<void>(control, "addTarget:action:forControlEvents:"_sel, recorder.get(), "tapped"_sel,
              NSUInteger{UIControlEventTouchUpInside});
    msg<void>(control, "addTarget:action:forControlEvents:"_sel, recorder.get(), "changed:"_sel,
              NSUInteger{UIControlEventValueChanged});
    msg<void>(control, "addTarget:action:forControlEvents:"_sel, recorder.get(), "changed:event:"_sel,
              NSUInteger{UIControlEventValueChanged});

    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventValueChanged});
    using Received = std::vector<std::pair<const char*, id>>;
    // Both value-changed actions arrive in the order they were added, each with the control as
    // sender, and tapped is not called.
    EXPECT_EQ(recorder->received, (Received{{"changed:", control}, {"changed:event:", control}}));
    recorder->received.clear();
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventTouchUpInside});
    // After clearing, only the touch-up-inside action arrives.
    EXPECT_EQ(recorder->received, (Received{{"tapped", nil}}));

    // The control does not own its targets; a target gone is skipped.
    EXPECT_EQ(objc_retainCount(recorder), 1);
    // With a retain count of 1 the recorder holds the only reference, so this frees it.
    recorder = nullptr;
    // All events covers both registered kinds. The send must skip the freed target, and the test
    // passes by not crashing.
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventAllEvents});
}

TEST_F(ControlsTest, RemovedTargetsGetNothing) {
    objc::Strong<UIView> control = makeView("UIControl");
    objc::Strong<ActionRecorder> recorder = ActionRecorder::make();
    // One registration covers two events. Removing it for value-changed takes away only that
    // event, so the touch-up-inside send still delivers exactly one action.
    msg<void>(control, "addTarget:action:forControlEvents:"_sel, recorder.get(), "changed:"_sel,
              NSUInteger{UIControlEventValueChanged | UIControlEventTouchUpInside});
    msg<void>(control, "removeTarget:action:forControlEvents:"_sel, recorder.get(), "changed:"_sel,
              NSUInteger{UIControlEventValueChanged});
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventValueChanged});
    EXPECT_TRUE(recorder->received.empty());
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventTouchUpInside});
    EXPECT_EQ(recorder->received.size(), 1u);
}

// The value stays inside the range, also when the range moves.
TEST_F(ControlsTest, TheSliderKeepsItsValueInsideItsRange) {
    // A new slider has the range 0 to 1.
    objc::Strong<UIView> slider = makeView("UISlider");
    EXPECT_EQ(msg<float>(slider, "minimumValue"_sel), 0.0f);
    EXPECT_EQ(msg<float>(slider, "maximumValue"_sel), 1.0f);
    struct Case {
        const char* step;
        SEL setter;
        float argument;
        float value, minimum, maximum;
    };
    // The cases run in order on one slider, each starting from the previous state. Values are
    // clamped: 3 becomes 1 and -2 becomes 0. A bound set past the value moves the value: maximum 5
    // pulls 8 down to 5, and minimum 6 pushes it up to 6. A bound set past the other bound moves
    // that bound too: minimum 6 over maximum 5 makes both 6, and maximum 2 under minimum 6 makes
    // all three 2.
    const Case cases[] = {
        {"inside", "setValue:"_sel, 0.25f, 0.25f, 0, 1},
        {"above", "setValue:"_sel, 3.0f, 1, 0, 1},
        {"below", "setValue:"_sel, -2.0f, 0, 0, 1},
        {"wider range", "setMaximumValue:"_sel, 10.0f, 0, 0, 10},
        {"inside again", "setValue:"_sel, 8.0f, 8, 0, 10},
        {"maximum under value", "setMaximumValue:"_sel, 5.0f, 5, 0, 5},
        {"minimum over value", "setMinimumValue:"_sel, 6.0f, 6, 6, 6},
        {"maximum under minimum", "setMaximumValue:"_sel, 2.0f, 2, 2, 2},
    };
    for (const Case& c : cases) {
        msg<void>(slider, c.setter, c.argument);
        EXPECT_EQ(msg<float>(slider, "value"_sel), c.value) << c.step;
        EXPECT_EQ(msg<float>(slider, "minimumValue"_sel), c.minimum) << c.step;
        EXPECT_EQ(msg<float>(slider, "maximumValue"_sel), c.maximum) << c.step;
    }
    // The animated setter clamps the same way: 9 into the range 2 to 2 gives 2.
    msg<void>(slider, "setValue:animated:"_sel, 9.0f, true);
    EXPECT_EQ(msg<float>(slider, "value"_sel), 2.0f);
}

TEST_F(ControlsTest, TheSwitchHasThePhonesSizeWhateverItIsGiven) {
    // The given origin is kept but the size becomes 51 by 31 regardless of the 200 by 100 asked
    // for.
    objc::Strong<UIView> control = makeView("UISwitch", CGRectMake(5, 6, 200, 100));
    EXPECT_EQ(frameOf(control), CGRectMake(5, 6, 51, 31));
    // sizeThatFits: answers UISwitchSize whether offered a large or a zero size.
    EXPECT_EQ(msg<CGSize>(control, "sizeThatFits:"_sel, CGSizeMake(500, 500)), UISwitchSize);
    EXPECT_EQ(msg<CGSize>(control, "sizeThatFits:"_sel, CGSizeZero), UISwitchSize);
    EXPECT_FALSE(msg<BOOL>(control, "isOn"_sel));
    // A switch starts off, and the animated setter turns it on at once.
    msg<void>(control, "setOn:animated:"_sel, true, true);
    EXPECT_TRUE(msg<BOOL>(control, "isOn"_sel));
}

TEST_F(ControlsTest, AButtonShowsTheNormalTitleForAStateWithoutOne) {
    id button = msg(objc_getClass("UIButton"), "buttonWithType:"_sel, NSInteger{1});
    // The type passed to buttonWithType: is stored and read back through buttonType.
    EXPECT_EQ(msg<NSInteger>(button, "buttonType"_sel), 1);
    msg<void>(button, "setTitle:forState:"_sel, "Snooze"_ns, NSUInteger{UIControlStateNormal});
    msg<void>(button, "setTitle:forState:"_sel, "Off"_ns, NSUInteger{UIControlStateDisabled});
    // Highlighted has no title of its own, so the normal title is answered.
    EXPECT_TRUE(NSStringEquals(msg(button, "titleForState:"_sel, NSUInteger{UIControlStateHighlighted}), "Snooze"));
    // The title label is a subview of the button and shows the normal title while the button is
    // enabled.
    id label = msg(button, "titleLabel"_sel);
    EXPECT_TRUE(NSStringEquals(msg(label, "text"_sel), "Snooze"));
    EXPECT_EQ(msg(label, "superview"_sel), button);

    // Disabling switches the current title to the one set for the disabled state.
    msg<void>(button, "setEnabled:"_sel, false);
    EXPECT_TRUE(NSStringEquals(msg(button, "currentTitle"_sel), "Off"));
}

TEST_F(ControlsTest, TheActivityIndicatorHidesWhileStopped) {
    objc::Strong<objc_object> spinner = objc::adopt(msg(msg(objc_getClass("UIActivityIndicatorView"), "alloc"_sel),
                                                        "initWithActivityIndicatorStyle:"_sel, NSInteger{0}));
    // Style 0 gives a 37 by 37 frame. The spinner starts hidden because it is stopped and hides
    // while stopped unless told otherwise.
    EXPECT_EQ(frameOf(spinner), CGRectMake(0, 0, 37, 37));
    EXPECT_TRUE(msg<BOOL>(spinner, "isHidden"_sel));
    msg<void>(spinner, "startAnimating"_sel);
    EXPECT_TRUE(msg<BOOL>(spinner, "isAnimating"_sel));
    EXPECT_FALSE(msg<BOOL>(spinner, "isHidden"_sel));
    msg<void>(spinner, "stopAnimating"_sel);
    EXPECT_TRUE(msg<BOOL>(spinner, "isHidden"_sel));

    // Turning off hiding while stopped shows the spinner at once, without starting it.
    msg<void>(spinner, "setHidesWhenStopped:"_sel, false);
    EXPECT_FALSE(msg<BOOL>(spinner, "isHidden"_sel));
}

}  // namespace

/*
 * Checks UIBarButtonItem target-action with a CallLog target built at run time.
 * UIKit::pressBarButtonItem sends the item's action to its target and returns whether it did. The
 * item passes itself as sender when the selector takes an argument. Disabled items, a weakly held
 * target and the title and style of system items are covered too.
 */
#include "call_log.h"

#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

// Logs "pressed: sender" or "pressed: nil", so the log shows whether the item passed itself.
void pressedWithSender(CallLog* self, SEL sel, id sender) {
    logCall(self, sel, sender ? "sender" : "nil");
}

void pressed(CallLog* self, SEL sel) {
    logCall(self, sel);
}

Class targetClass() {
    static const Class cls = objc::ClassBuilder<CallLog>("BarButtonTarget", objc::rootClass())
                                 .method("pressed:", &pressedWithSender)
                                 .method("pressed", &pressed)
                                 .registerClass();
    return cls;
}

class BarButtonItemTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<CallLog> target = makeLogger(targetClass());

    // Builds a plain "Save" item aimed at the fixture's target with the given action, adopted so
    // the caller owns it.
    objc::Strong<UIBarButtonItem> item(SEL action) {
        return objc::adopt(msg<UIBarButtonItem*>(msg(UIBarButtonItem::cls(), "alloc"_sel),
                                                 "initWithTitle:style:target:action:"_sel, "Save"_ns,
                                                 UIBarButtonItemStylePlain, static_cast<id>(target.get()), action));
    }
};

TEST_F(BarButtonItemTest, PressingSendsTheActionWithTheItemWhenItTakesOne) {
    struct Case {
        const char* action;
        std::string logged;
    } cases[] = {{"pressed:", "pressed: sender"}, {"pressed", "pressed"}};
    for (const Case& c : cases) {
        // The target is shared by both cases, so its log is cleared before each press.
        target->calls.clear();
        auto button = item(sel_registerName(c.action));
        EXPECT_TRUE(UIKit::pressBarButtonItem(button));
        EXPECT_EQ(target->calls, std::vector<std::string>{c.logged});
    }
}

TEST_F(BarButtonItemTest, ADisabledItemSendsNothing) {
    auto button = item("pressed:"_sel);
    msg<void>(button, "setEnabled:"_sel, NO);
    EXPECT_FALSE(msg<BOOL>(button, "isEnabled"_sel));
    // Pressing a disabled item returns false and sends nothing.
    EXPECT_FALSE(UIKit::pressBarButtonItem(button));
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(BarButtonItemTest, HoldsItsTargetWeakly) {
    auto button = item("pressed:"_sel);
    objc::Weak<CallLog> gone = target.get();
    // Dropping the only strong reference frees the target. The item then answers nil for target,
    // and a press returns false.
    target = nil;
    EXPECT_FALSE(gone);
    EXPECT_EQ(msg(button, "target"_sel), nil);
    EXPECT_FALSE(UIKit::pressBarButtonItem(button));
}

TEST_F(BarButtonItemTest, SystemItemsHaveTheirTitleAndStyle) {
    // A Done system item with no target or action still gets the title "Done" and the Done style.
    auto done =
        objc::adopt(msg(msg(UIBarButtonItem::cls(), "alloc"_sel), "initWithBarButtonSystemItem:target:action:"_sel,
                        UIBarButtonSystemItemDone, nil, static_cast<SEL>(nullptr)));
    EXPECT_TRUE(NSStringEquals(msg(done, "title"_sel), "Done"));
    EXPECT_EQ(msg<NSInteger>(done, "style"_sel), UIBarButtonItemStyleDone);
}

}  // namespace

/*
 * Checks UINavigationController using LoggingControllers that share the fixture's log. The tests
 * cover the order of loading and appearance calls on push and pop, when a view enters the window
 * relative to those calls, and that nothing appears before the navigation controller is shown.
 * They also cover the navigation bar and toolbar and a refused second push. The fixture builds
 * root and a navigation controller around it but leaves it unshown. show() sets it as the window's
 * root and makes the window key, which starts the first appearance.
 */
#include "logging_controller.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationController.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIToolbar.h>
#include <UIKit/UIWindow.h>
#include <dispatch/dispatch.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Members are built in declaration order, so log exists before root takes a pointer to it, and it
// is destroyed after the controllers.
class NavigationTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    Log log;
    objc::Strong<LoggingController> root = makeLoggingController("root", log);
    objc::Strong<UINavigationController> navigation = objc::adopt(
        msg<UINavigationController*>(msg(UINavigationController::cls(), "alloc"_sel), "initWithRootViewController:"_sel,
                                     static_cast<UIViewController*>(root.get())));
    objc::Strong<UIWindow> window = objc::adopt(
        msg<UIWindow*>(msg(UIWindow::cls(), "alloc"_sel), "initWithFrame:"_sel, CGRectMake(0, 0, 320, 480)));

    void show() {
        msg<void>(window, "setRootViewController:"_sel, static_cast<UIViewController*>(navigation.get()));
        msg<void>(window, "makeKeyAndVisible"_sel);
    }

    void push(LoggingController* controller) {
        msg<void>(navigation, "pushViewController:animated:"_sel, static_cast<UIViewController*>(controller), YES);
    }
};

TEST_F(NavigationTest, PushAndPopTellTheControllersInThePhonesOrder) {
    show();
    // root loads only when first shown, then appears.
    EXPECT_EQ(log, (Log{"root loadView", "root viewDidLoad", "root viewWillAppear:", "root viewDidAppear:"}));
    log.clear();

    auto detail = makeLoggingController("detail", log);
    push(detail);
    // The new controller loads first, then the two interleave: root will, detail will, root did,
    // detail did.
    EXPECT_EQ(log, (Log{"detail loadView", "detail viewDidLoad", "root viewWillDisappear:", "detail viewWillAppear:",
                        "root viewDidDisappear:", "detail viewDidAppear:"}));
    EXPECT_EQ(msg(navigation, "topViewController"_sel), detail.get());
    EXPECT_EQ(msg(detail, "navigationController"_sel), navigation.get());
    EXPECT_EQ(msg(detail, "parentViewController"_sel), navigation.get());
    log.clear();

    // With detail's handle dropped, the navigation stack is the only owner left.
    objc::Weak<LoggingController> popped = detail.get();
    detail = nil;
    {
        // The pop's autoreleased results, including the returned controller, are drained here. The
        // check after the block then sees whether the stack still held it.
        objc::AutoreleasePool inner;
        EXPECT_EQ(msg(navigation, "popViewControllerAnimated:"_sel, YES), popped.get());
        EXPECT_EQ(log, (Log{"detail viewWillDisappear:", "root viewWillAppear:", "detail viewDidDisappear:",
                            "root viewDidAppear:"}));
        EXPECT_EQ(msg(popped.get(), "navigationController"_sel), nil);
        EXPECT_EQ(msg(navigation, "popViewControllerAnimated:"_sel, YES), nil) << "the root stays";
    }
    EXPECT_FALSE(popped) << "a popped controller is released";
}

// As on the phone, a controller hears viewWillAppear: before its view
// enters the window, and viewDidAppear: once it is there; a presented one
// and one that comes back alike.
TEST_F(NavigationTest, AViewEntersTheWindowBetweenWillAppearAndDidAppear) {
    show();
    // Clears the entries from the first show, so the vectors hold only the appearances that
    // follow.
    root->inWindowWhenWillAppear.clear();
    root->inWindowWhenDidAppear.clear();
    auto detail = makeLoggingController("detail", log);
    push(detail);
    msg(navigation, "popViewControllerAnimated:"_sel, NO);
    auto sheet = makeLoggingController("sheet", log);
    msg<void>(root, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(sheet.get()), NO,
              dispatch_block_t{});
    msg<void>(sheet, "dismissViewControllerAnimated:completion:"_sel, NO, dispatch_block_t{});

    // root appears twice, once when popped back to and once when the sheet is dismissed.
    EXPECT_EQ(root->inWindowWhenWillAppear, (std::vector<bool>{false, false}));  // popped back to, uncovered
    EXPECT_EQ(root->inWindowWhenDidAppear, (std::vector<bool>{true, true}));
    EXPECT_EQ(detail->inWindowWhenWillAppear, std::vector<bool>{false});
    EXPECT_EQ(detail->inWindowWhenDidAppear, std::vector<bool>{true});
    EXPECT_EQ(sheet->inWindowWhenWillAppear, std::vector<bool>{false});
    EXPECT_EQ(sheet->inWindowWhenDidAppear, std::vector<bool>{true});
}

TEST_F(NavigationTest, NothingAppearsBeforeTheNavigationControllerShows) {
    auto detail = makeLoggingController("detail", log);
    push(detail);
    EXPECT_TRUE(log.empty());
    // Pushing before showing adds to viewControllers, making 2, but logs nothing.
    EXPECT_EQ(msg<NSUInteger>(msg(navigation, "viewControllers"_sel), "count"_sel), 2u);
    show();
    EXPECT_EQ(log, (Log{"detail loadView", "detail viewDidLoad", "detail viewWillAppear:", "detail viewDidAppear:"}))
        << "only the top controller shows";
}

TEST_F(NavigationTest, ANavigationItemAnswersTheBarThatShowsIt) {
    id bar = msg(navigation, "navigationBar"_sel);
    ASSERT_NE(bar, nil);
    auto detail = makeLoggingController("detail", log);
    auto elsewhere = makeLoggingController("elsewhere", log);
    // A navigationItem answers the bar only while its controller is on this stack: detail before
    // the push and after the pop, and elsewhere never pushed, all give nil.
    EXPECT_EQ(msg(msg(detail, "navigationItem"_sel), "navigationBar"_sel), nil);
    push(detail);
    EXPECT_EQ(msg(msg(root, "navigationItem"_sel), "navigationBar"_sel), bar);
    EXPECT_EQ(msg(msg(detail, "navigationItem"_sel), "navigationBar"_sel), bar);
    EXPECT_EQ(msg(msg(elsewhere, "navigationItem"_sel), "navigationBar"_sel), nil);
    msg(navigation, "popViewControllerAnimated:"_sel, NO);
    EXPECT_EQ(msg(msg(detail, "navigationItem"_sel), "navigationBar"_sel), nil);
}

TEST_F(NavigationTest, TheToolbarShowsTheTopControllersItems) {
    auto item =
        objc::adopt(msg(msg(UIBarButtonItem::cls(), "alloc"_sel), "initWithBarButtonSystemItem:target:action:"_sel,
                        UIBarButtonSystemItemTrash, nil, static_cast<SEL>(nullptr)));
    auto detail = makeLoggingController("detail", log);
    msg<void>(detail, "setToolbarItems:"_sel, NSArrayWithObjects({item}).get());
    UIToolbar* toolbar = msg<UIToolbar*>(navigation, "toolbar"_sel);
    // The toolbar starts hidden and is shown before any items are checked.
    EXPECT_TRUE(msg<BOOL>(navigation, "isToolbarHidden"_sel));
    msg<void>(navigation, "setToolbarHidden:animated:"_sel, NO, YES);
    EXPECT_FALSE(msg<BOOL>(toolbar, "isHidden"_sel));
    push(detail);
    // The toolbar shows the top controller's items. After the pop, root's empty list leaves a
    // count of 0.
    EXPECT_EQ(msg(msg(toolbar, "items"_sel), "firstObject"_sel), item.get());
    msg(navigation, "popViewControllerAnimated:"_sel, NO);
    EXPECT_EQ(msg<NSUInteger>(msg(toolbar, "items"_sel), "count"_sel), 0u);
}

TEST_F(NavigationTest, PushingAControllerTwiceIsRefused) {
    // root is already on the stack, so pushing it again throws objc::Exception.
    EXPECT_THROW(push(root), objc::Exception);
}

}  // namespace

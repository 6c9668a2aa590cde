/*
 * Tests view controller lifecycle, window attachment, presentation and the edit button using
 * controllers from makeLoggingController. Each callback of those controllers lands in the shared
 * log as its name followed by the method, so a test can compare exact callback order. The fixture
 * owns an autorelease pool and the log. Tests clear the log between phases so each expectation
 * covers a single step.
 */
#include "logging_controller.h"

#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIView.h>
#include <UIKit/UIWindow.h>
#include <dispatch/dispatch.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class ViewControllerTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    Log log;
};

TEST_F(ViewControllerTest, LoadsItsViewOnceOnFirstUse) {
    auto controller = makeLoggingController("A", log);
    EXPECT_FALSE(msg<BOOL>(controller, "isViewLoaded"_sel));
    EXPECT_TRUE(log.empty());
    UIView* view = msg<UIView*>(controller, "view"_sel);
    ASSERT_NE(view, nil);
    // A second call returns the same view, and the log shows loadView ran once.
    EXPECT_EQ(msg<UIView*>(controller, "view"_sel), view);
    EXPECT_TRUE(msg<BOOL>(controller, "isViewLoaded"_sel));
    EXPECT_EQ(log, (Log{"A loadView", "A viewDidLoad"}));
}

TEST_F(ViewControllerTest, AWindowShowsItsRootControllerOnceItIsKeyAndVisible) {
    auto root = makeLoggingController("root", log);
    auto window = objc::adopt(
        msg<UIWindow*>(msg(UIWindow::cls(), "alloc"_sel), "initWithFrame:"_sel, CGRectMake(0, 0, 320, 480)));
    msg<void>(window, "setRootViewController:"_sel, static_cast<UIViewController*>(root.get()));
    // Setting the root loads its view at once and adds it to the window, but no appearance
    // callbacks run yet.
    EXPECT_EQ(log, (Log{"root loadView", "root viewDidLoad"}));
    EXPECT_EQ(root->view->superview, static_cast<UIView*>(window.get()));
    msg<void>(window, "makeKeyAndVisible"_sel);
    // Calling it twice still logs a single appearance.
    msg<void>(window, "makeKeyAndVisible"_sel);
    EXPECT_TRUE(msg<BOOL>(window, "isKeyWindow"_sel));
    EXPECT_EQ(log, (Log{"root loadView", "root viewDidLoad", "root viewWillAppear:", "root viewDidAppear:"}));
}

TEST_F(ViewControllerTest, PresentingAndDismissingTellBothControllers) {
    auto presenter = makeLoggingController("A", log);
    auto presented = makeLoggingController("B", log);
    UIKit::appearViewController(presenter, false);
    log.clear();
    bool presentedDone = false, dismissedDone = false;
    msg<void>(presenter, "presentViewController:animated:completion:"_sel,
              static_cast<UIViewController*>(presented.get()), YES, dispatch_block_t([&] { presentedDone = true; }));
    EXPECT_TRUE(presentedDone);
    EXPECT_EQ(msg(presenter, "presentedViewController"_sel), presented.get());
    EXPECT_EQ(msg(presented, "presentingViewController"_sel), presenter.get());
    // The presented controller loads first; then both will-callbacks come before either
    // did-callback, with the presenter first in each pair.
    EXPECT_EQ(log, (Log{"B loadView", "B viewDidLoad",
                        "A viewWillDisappear:", "B viewWillAppear:", "A viewDidDisappear:", "B viewDidAppear:"}));
    log.clear();
    objc::Weak<LoggingController> weakPresented = presented.get();
    presented = nil;
    // The test dropped its only strong reference, yet the controller lives, so the presenter holds
    // it until dismissal.
    ASSERT_TRUE(weakPresented) << "the presenter owns what it presents";

    // Dismissal is sent to the presented controller itself; afterwards the presenter lets go, so
    // the weak reference goes nil.
    msg<void>(weakPresented.get(), "dismissViewControllerAnimated:completion:"_sel, YES,
              dispatch_block_t([&] { dismissedDone = true; }));
    EXPECT_TRUE(dismissedDone);
    EXPECT_EQ(log, (Log{"B viewWillDisappear:", "A viewWillAppear:", "B viewDidDisappear:", "A viewDidAppear:"}));
    EXPECT_EQ(msg(presenter, "presentedViewController"_sel), nil);
    EXPECT_FALSE(weakPresented);
}

TEST_F(ViewControllerTest, TheEditButtonTogglesEditing) {
    auto controller = makeLoggingController("A", log);
    // The item is made once and reused, and its title follows the editing state between Edit and
    // Done.
    UIBarButtonItem* edit = msg<UIBarButtonItem*>(controller, "editButtonItem"_sel);
    EXPECT_EQ(msg<UIBarButtonItem*>(controller, "editButtonItem"_sel), edit);
    EXPECT_TRUE(NSStringEquals(msg(edit, "title"_sel), "Edit"));
    EXPECT_TRUE(UIKit::pressBarButtonItem(edit));
    EXPECT_TRUE(msg<BOOL>(controller, "isEditing"_sel));
    EXPECT_TRUE(NSStringEquals(msg(edit, "title"_sel), "Done"));
    EXPECT_TRUE(UIKit::pressBarButtonItem(edit));
    EXPECT_FALSE(msg<BOOL>(controller, "isEditing"_sel));
    EXPECT_TRUE(NSStringEquals(msg(edit, "title"_sel), "Edit"));

    objc::Weak<LoggingController> gone = controller.get();
    objc::Strong<UIBarButtonItem> kept = edit;
    controller = nil;
    EXPECT_FALSE(gone) << "the item holds its controller weakly";
    // Once the controller is gone, pressing the item that outlived it reports false.
    EXPECT_FALSE(UIKit::pressBarButtonItem(kept));
}

}  // namespace

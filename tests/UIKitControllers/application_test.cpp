/*
 * Checks the shared UIApplication: the notifications its lifecycle posts and the state each
 * carries, its weakly held delegate, its record of opened URLs and which window is key. Lifecycle
 * steps are driven through UIKit:: functions. A CallLog observer subscribes in SetUp to every
 * notification the app posts and unsubscribes in TearDown. It logs each notification name with the
 * application state read at delivery.
 */
#include "call_log.h"

#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIWindow.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

// Reads applicationState while the notification is delivered, so each entry shows the state at
// posting time, for example "UIApplicationDidEnterBackgroundNotification 2".
void heard(CallLog* self, SEL, NSNotification* notification) {
    self->calls.push_back(StdStringFromNSString(notification->name) + " " +
                          std::to_string(msg<NSInteger>(UIApplication::shared(), "applicationState"_sel)));
}

void delegateCall(CallLog* self, SEL sel, id) {
    logCall(self, sel);
}

// The same class serves as notification observer and as app delegate. Its delegate methods log
// only the selector.
Class observerClass() {
    static const Class cls = objc::ClassBuilder<CallLog>("ApplicationObserver", objc::rootClass())
                                 .method("heard:", &heard)
                                 .method("applicationDidBecomeActive:", &delegateCall)
                                 .method("applicationWillTerminate:", &delegateCall)
                                 .registerClass();
    return cls;
}

class ApplicationTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<CallLog> observer = makeLogger(observerClass());
    id app = msg(objc_getClass("UIApplication"), "sharedApplication"_sel);

    // A nil name with the object app subscribes to every notification the application posts.
    void SetUp() override {
        msg<void>(NSNotificationCenter::defaultCenter(), "addObserver:selector:name:object:"_sel,
                  static_cast<id>(observer.get()), "heard:"_sel, nil, app);
    }
    // Unsubscribes before the observer is released with the fixture, so posts in later tests do
    // not reach it.
    void TearDown() override {
        msg<void>(NSNotificationCenter::defaultCenter(), "removeObserver:"_sel, static_cast<id>(observer.get()));
    }
};

TEST_F(ApplicationTest, TheLifecyclePostsThePhonesNotificationsWithTheStateAtTheTime) {
    EXPECT_EQ(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), app);
    EXPECT_TRUE(NSStringEquals(UIApplicationDidBecomeActiveNotification, "UIApplicationDidBecomeActiveNotification"));
    UIKit::applicationBecomeActive();
    UIKit::applicationEnterBackground();
    UIKit::applicationEnterForeground();
    UIKit::applicationTerminate();
    // States are 0 active, 1 inactive and 2 background. Resigning moves to 1, entering the
    // background to 2, returning to the foreground back to 1 and becoming active to 0. The
    // terminate notification is posted while the state is still 0.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{
                                   "UIApplicationDidBecomeActiveNotification 0",
                                   "UIApplicationWillResignActiveNotification 1",
                                   "UIApplicationDidEnterBackgroundNotification 2",
                                   "UIApplicationWillEnterForegroundNotification 1",
                                   "UIApplicationDidBecomeActiveNotification 0",
                                   "UIApplicationWillTerminateNotification 0",
                               }));
}

TEST_F(ApplicationTest, TheDelegateHearsFirstAndIsHeldWeakly) {
    objc::Strong<CallLog> delegate = makeLogger(observerClass());
    msg<void>(app, "setDelegate:"_sel, static_cast<id>(delegate.get()));
    // The delegate's log gets only its own method; the notification goes to the fixture's
    // observer, not to this object.
    UIKit::applicationBecomeActive();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"applicationDidBecomeActive:"});
    objc::Weak<CallLog> gone = delegate.get();
    delegate = nil;
    EXPECT_FALSE(gone);
    // Once the delegate is freed, the app answers nil for it. The terminate that follows must not
    // reach the freed object.
    EXPECT_EQ(msg(app, "delegate"_sel), nil);
    UIKit::applicationTerminate();
}

TEST_F(ApplicationTest, OpenedURLsAreRecorded) {
    // A string URL returns YES and is recorded; nil returns NO and leaves no record, so exactly
    // one entry is kept.
    EXPECT_TRUE(msg<BOOL>(app, "openURL:"_sel, static_cast<id>("prefs:root=Sounds"_ns)));
    EXPECT_FALSE(msg<BOOL>(app, "openURL:"_sel, nil));
    auto opened = UIKit::openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(NSStringEquals(opened[0], "prefs:root=Sounds"));
}

// A window that is hidden or goes away gives the key back to the window
// that was key before it, as a small window shown for a moment does.
TEST_F(ApplicationTest, TheKeyWindowIsTheLastMadeKeyThatIsStillShown) {
    // Each window is adopted from alloc/init, so setting its handle to nil releases it.
    auto makeWindow = [] {
        return objc::adopt(
            msg<UIWindow*>(msg(UIWindow::cls(), "alloc"_sel), "initWithFrame:"_sel, CGRectMake(0, 0, 10, 10)));
    };
    auto first = makeWindow();
    auto second = makeWindow();
    {
        // The array returned by windows holds the windows. Draining it here lets second be freed
        // when its handle is dropped below.
        objc::AutoreleasePool inner;
        EXPECT_EQ(msg<NSUInteger>(msg(app, "windows"_sel), "count"_sel), 2u);
    }
    msg<void>(first, "makeKeyAndVisible"_sel);
    msg<void>(second, "makeKeyAndVisible"_sel);
    EXPECT_EQ(msg(app, "keyWindow"_sel), second.get());
    EXPECT_FALSE(msg<BOOL>(first, "isKeyWindow"_sel));
    // Releasing second removes it from windows and hands key status back to first, the window made
    // key before it.
    second = nil;
    EXPECT_EQ(msg(app, "keyWindow"_sel), first.get());
    EXPECT_TRUE(msg<BOOL>(first, "isKeyWindow"_sel));
    EXPECT_EQ(msg<NSUInteger>(msg(app, "windows"_sel), "count"_sel), 1u);

    auto third = makeWindow();
    msg<void>(third, "makeKeyAndVisible"_sel);
    // Hiding the key window also hands key status back to first, though third still exists.
    msg<void>(third, "setHidden:"_sel, YES);
    EXPECT_EQ(msg(app, "keyWindow"_sel), first.get());
    msg<void>(third, "makeKeyAndVisible"_sel);
    EXPECT_EQ(msg(app, "keyWindow"_sel), third.get());
    // With first hidden and third released, no shown window is left to take the key.
    msg<void>(first, "setHidden:"_sel, YES);
    third = nil;
    EXPECT_EQ(msg(app, "keyWindow"_sel), nil) << "no window is shown";
}

}  // namespace

/*
 * Implements the single UIApplication: its windows, its key window, a weakly held delegate, and
 * openURL:, which records URLs instead of opening them. Each UIKit lifecycle function sets
 * applicationState and then calls tellDelegateAndPost, which sends the delegate selector and then
 * posts the notification. Entering the background passes through Inactive first. Entering the
 * foreground passes through Inactive and then calls applicationBecomeActive, so one foreground
 * move gives two delegate calls and two notifications.
 */
#include <UIKit/UIApplication.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <UIKit/UIWindow.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

// These are the notification names posted by the lifecycle functions below, each with the
// application as the object.
NSString* const UIApplicationDidBecomeActiveNotification =
    NSStringMakeConstant("UIApplicationDidBecomeActiveNotification");
NSString* const UIApplicationWillResignActiveNotification =
    NSStringMakeConstant("UIApplicationWillResignActiveNotification");
NSString* const UIApplicationDidEnterBackgroundNotification =
    NSStringMakeConstant("UIApplicationDidEnterBackgroundNotification");
NSString* const UIApplicationWillEnterForegroundNotification =
    NSStringMakeConstant("UIApplicationWillEnterForegroundNotification");
NSString* const UIApplicationWillTerminateNotification = NSStringMakeConstant("UIApplicationWillTerminateNotification");

namespace {

UIApplication* sharedApplication(Class, SEL) {
    return UIApplication::shared();
}

NSArray* windows(UIApplication* self, SEL) {
    // Windows that have gone away are skipped, so the array holds only live ones, and it is
    // returned autoreleased.
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    for (const auto& window : self->windows)
        if (window) array->objects.emplace_back(window.get());
    return Foundation::autoreleased(std::move(array));
}

UIWindow* keyWindow(UIApplication* self, SEL) {
    return self->keyWindow();
}

id delegate(UIApplication* self, SEL) {
    return self->delegate.get();
}

void setDelegate(UIApplication* self, SEL, id delegate) {
    self->delegate = delegate;
}

BOOL openURL(UIApplication* self, SEL, id url) {
    // A nil URL is not recorded and answers NO. Any other object is kept strongly in openedURLs,
    // so openURL: answers YES for it.
    if (!url) return NO;
    self->openedURLs.emplace_back(url);
    return YES;
}

BOOL canOpenURL(UIApplication*, SEL, id url) {
    // Answers YES for any non-nil object, without looking at what it is.
    return url != nil;
}

Class registerUIApplication() {
    return objc::ClassBuilder<UIApplication>("UIApplication", objc::rootClass())
        .classMethod("sharedApplication", &sharedApplication)
        .method("windows", &windows)
        .method("keyWindow", &keyWindow)
        .method("delegate", &delegate)
        .method("setDelegate:", &setDelegate)
        .method("openURL:", &openURL)
        .method("canOpenURL:", &canOpenURL)
        .property<&UIApplication::applicationState>("applicationState")
        .property<&UIApplication::applicationIconBadgeNumber>("applicationIconBadgeNumber",
                                                              "setApplicationIconBadgeNumber:")
        .property<&UIApplication::idleTimerDisabled>("isIdleTimerDisabled", "setIdleTimerDisabled:")
        .registerClass();
}

void tellDelegateAndPost(SEL delegateSelector, NSString* name) {
    UIApplication* app = UIApplication::shared();
    objc::Strong<objc_object> delegate = app->delegate.get();
    // The delegate is told before the notification is posted, and only if it responds to the
    // selector.
    if (delegate && msg<BOOL>(delegate, "respondsToSelector:"_sel, delegateSelector))
        msg<void>(delegate, delegateSelector, app);
    msg<void>(NSNotificationCenter::defaultCenter(), "postNotificationName:object:"_sel, name, app);
}

}  // namespace

Class UIApplication::cls() {
    static const Class registered = registerUIApplication();
    return registered;
}

UIWindow* UIApplication::keyWindow() {
    // Windows that have gone away are dropped first, and the list is then searched from the latest
    // entry back. For example, if A and then B were made key, hiding B makes A key again. If every
    // window is hidden, the answer is nil.
    std::erase_if(keyWindows, [](const objc::Weak<UIWindow>& window) { return !window; });
    for (auto window = keyWindows.rbegin(); window != keyWindows.rend(); ++window)
        if (!msg<BOOL>(window->get(), "isHidden"_sel)) return window->get();
    return nil;
}

void UIApplication::makeKey(UIWindow* window) {
    // The window's earlier entry is removed before the new one is appended, so each window appears
    // once, at the place of its latest makeKey. Dead entries are dropped in the same pass.
    std::erase_if(keyWindows, [&](const objc::Weak<UIWindow>& made) { return !made || made.get() == window; });
    keyWindows.emplace_back(window);
}

UIApplication* UIApplication::shared() {
    // The application is made on the first call and leaked, so it is never released.
    static UIApplication* const application = Foundation::makeInstance<UIApplication>(cls()).leak();
    return application;
}

namespace UIKit {

void applicationBecomeActive() {
    // Each lifecycle function opens its own pool, so autoreleased objects made by the delegate and
    // by observers are drained when it returns.
    objc::AutoreleasePool pool;
    UIApplication::shared()->applicationState = UIApplicationStateActive;
    tellDelegateAndPost("applicationDidBecomeActive:"_sel, UIApplicationDidBecomeActiveNotification);
}

void applicationEnterBackground() {
    objc::AutoreleasePool pool;
    UIApplication* app = UIApplication::shared();
    // Observers see the state as Inactive during applicationWillResignActive: and as Background
    // during applicationDidEnterBackground:.
    app->applicationState = UIApplicationStateInactive;
    tellDelegateAndPost("applicationWillResignActive:"_sel, UIApplicationWillResignActiveNotification);
    app->applicationState = UIApplicationStateBackground;
    tellDelegateAndPost("applicationDidEnterBackground:"_sel, UIApplicationDidEnterBackgroundNotification);
}

void applicationEnterForeground() {
    objc::AutoreleasePool pool;
    UIApplication::shared()->applicationState = UIApplicationStateInactive;
    tellDelegateAndPost("applicationWillEnterForeground:"_sel, UIApplicationWillEnterForegroundNotification);
    // Entering the foreground finishes by becoming active, which sets Active and sends
    // didBecomeActive.
    applicationBecomeActive();
}

void applicationTerminate() {
    objc::AutoreleasePool pool;
    // applicationState is left as it was.
    tellDelegateAndPost("applicationWillTerminate:"_sel, UIApplicationWillTerminateNotification);
}

std::vector<objc::Strong<objc_object>> openedURLs() {
    // Answers a copy of the list, oldest URL first.
    return UIApplication::shared()->openedURLs;
}

}  // namespace UIKit

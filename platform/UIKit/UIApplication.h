// UIApplication: the process's one application object, its windows, its
// state, and the URLs it was asked to open. An app's main plays the
// lifecycle through the functions below, which post the phone's
// notifications.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <vector>

struct NSString;
struct UIWindow;

enum : NSInteger {
    UIApplicationStateActive = 0,
    UIApplicationStateInactive = 1,
    UIApplicationStateBackground = 2,
};

struct UIApplication : objc_object {
    std::vector<objc::Weak<UIWindow>> windows;  // the app's delegate owns its windows
    // The windows made key, the latest last. The key window is the latest
    // that is still there and shown: when it is hidden or goes away, the
    // window that was key before it is key again, as on the phone.
    std::vector<objc::Weak<UIWindow>> keyWindows;
    objc::Weak<objc_object> delegate;
    std::vector<objc::Strong<objc_object>> openedURLs;
    NSInteger applicationState = UIApplicationStateInactive;
    NSInteger applicationIconBadgeNumber = 0;
    bool idleTimerDisabled = false;

    static Class cls();
    // The process's application; it lives as long as the process.
    static UIApplication* shared();

    UIWindow* keyWindow();
    void makeKey(UIWindow* window);
};

extern NSString* const UIApplicationDidBecomeActiveNotification;
extern NSString* const UIApplicationWillResignActiveNotification;
extern NSString* const UIApplicationDidEnterBackgroundNotification;
extern NSString* const UIApplicationWillEnterForegroundNotification;
extern NSString* const UIApplicationWillTerminateNotification;

namespace UIKit {

// Each tells the application's delegate (applicationDidBecomeActive: and
// so on) and then posts the notification, as the phone does.
// Launch's end, or coming back from an interruption: becomes active.
void applicationBecomeActive();
// Resigns active, then enters the background.
void applicationEnterBackground();
// Enters the foreground, then becomes active.
void applicationEnterForeground();
// The app is about to end.
void applicationTerminate();

// The URLs passed to openURL: so far, oldest first.
std::vector<objc::Strong<objc_object>> openedURLs();

}  // namespace UIKit

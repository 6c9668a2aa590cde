/*
 * Registers UIWindow as a subclass of UIView and gives it the application bookkeeping and the root
 * view controller handling. Each window made with initWithFrame: joins the application's window
 * list, and makeKeyWindow adds one that is missing; whether a window is key is read from the
 * application, not stored on the window. Setting the root controller swaps the views and plays the
 * disappear and appear calls only while the window is key and not hidden. makeKeyAndVisible plays
 * the current root's appearance after the window is made key and shown.
 */
#include <UIKit/UIWindow.h>

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIColor.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIViewController.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

UIWindow* initWithFrame(UIWindow* self, SEL, CGRect frame) {
    self = msgSuper<UIWindow*>(UIWindow::cls(), self, "initWithFrame:"_sel, frame);
    if (self) UIApplication::shared()->windows.emplace_back(self);
    return self;
}

BOOL isKeyWindow(UIWindow* self, SEL) {
    return UIApplication::shared()->keyWindow() == self;
}

bool isShowing(UIWindow* self) {
    return isKeyWindow(self, nullptr) && !msg<BOOL>(self, "isHidden"_sel);
}

void setRootViewController(UIWindow* self, SEL, UIViewController* controller) {
    objc::Strong<UIViewController> previous = self->rootViewController;
    // Setting the controller already in place does nothing, so no appearance calls repeat.
    if (previous == controller) return;
    bool showing = isShowing(self);
    if (previous) {
        if (showing) UIKit::disappearViewController(previous, false);
        if (previous->view) msg<void>(previous->view, "removeFromSuperview"_sel);
    }
    self->rootViewController = controller;
    if (!controller) return;
    UIView* view = msg<UIView*>(controller, "view"_sel);
    // The root's view is sized to the window's bounds before it is added, and asking for `view`
    // loads it if it is not loaded yet.
    msg<void>(view, "setFrame:"_sel, msg<CGRect>(self, "bounds"_sel));
    // A shown window's new root hears viewWillAppear: before its view
    // enters the window.
    if (showing) msg<void>(controller, "beginAppearanceTransition:animated:"_sel, YES, NO);
    msg<void>(self, "addSubview:"_sel, view);
    if (showing) msg<void>(controller, "endAppearanceTransition"_sel);
}

void makeKeyWindow(UIWindow* self, SEL) {
    UIApplication* app = UIApplication::shared();
    app->makeKey(self);
    auto& windows = app->windows;
    // Keeps the list free of duplicates when the window is already listed.
    if (std::none_of(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == self; }))
        windows.emplace_back(self);
}

void makeKeyAndVisible(UIWindow* self, SEL) {
    msg<void>(self, "makeKeyWindow"_sel);
    msg<void>(self, "setHidden:"_sel, NO);
    UIKit::appearViewController(self->rootViewController, false);
}

Class registerUIWindow() {
    return objc::ClassBuilder<UIWindow>("UIWindow", UIView::cls())
        .method("initWithFrame:", &initWithFrame)
        .property<&UIWindow::rootViewController>("rootViewController")
        .method("setRootViewController:", &setRootViewController)
        .method("makeKeyWindow", &makeKeyWindow)
        .method("makeKeyAndVisible", &makeKeyAndVisible)
        .method("isKeyWindow", &isKeyWindow)
        .property<&UIWindow::windowLevel>("windowLevel", "setWindowLevel:")
        .registerClass();
}

}  // namespace

Class UIWindow::cls() {
    // Registered once, on the first call.
    static const Class registered = registerUIWindow();
    return registered;
}

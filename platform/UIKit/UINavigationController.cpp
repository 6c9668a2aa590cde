/*
 * Implements a stack of view controllers. Push and pop change the stack, then syncBars rebuilds
 * the bar's item list and the toolbar's items, and showTopView swaps the top controller's view
 * into the container. Appearance transitions wrap that swap only when the container has appeared.
 * The bar and toolbar are made lazily by their getters and framed by loadView, which also shows
 * the top view; before the view loads, pushes and pops change only the stack and the bars. Each
 * controller on the stack has this controller as its parentViewController until it is popped.
 */
#include <UIKit/UINavigationController.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIColor.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIToolbar.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

// Height in points of both the navigation bar and the toolbar.
constexpr CGFloat barHeight = 44;

UIViewController* topViewController(UINavigationController* self, SEL) {
    return self->stack.empty() ? nil : self->stack.back().get();
}

UIView* navigationBar(UINavigationController* self, SEL) {
    // Made on first use; if the view is not loaded yet the bar is zero wide, and loadView sets its
    // real frame later.
    if (!self->navigationBar) {
        CGRect bounds = self->view ? msg<CGRect>(self->view, "bounds"_sel) : CGRectZero;
        // With no class registered under this name a plain UIView stands in, which is why syncBars
        // checks respondsToSelector: before sending items.
        Class barClass = objc_getClass("UINavigationBar");
        self->navigationBar =
            UIViewMake(barClass ? barClass : UIView::cls(), CGRectMake(0, 0, bounds.size.width, barHeight));
    }
    return self->navigationBar;
}

UIView* toolbar(UINavigationController* self, SEL) {
    if (!self->toolbar) {
        // Made with a zero frame, and loadView places it at the bottom; it starts hidden or shown
        // per toolbarHidden, which defaults to true.
        self->toolbar = UIViewMake(UIToolbar::cls(), CGRectZero);
        msg<void>(self->toolbar, "setHidden:"_sel, self->toolbarHidden);
    }
    return self->toolbar;
}

// Keeps the bar's items, and each item's bar, in step with the stack, and
// the toolbar showing the top controller's items.
void syncBars(UINavigationController* self) {
    UIView* bar = navigationBar(self, nullptr);
    objc::Strong<NSArray> items = NSArrayWithObjects({});
    for (const auto& controller : self->stack) {
        UINavigationItem* item = msg<UINavigationItem*>(controller, "navigationItem"_sel);
        // Points every item on the stack at this bar; popTop clears the pointer of the popped one.
        item->navigationBar = bar;
        items->objects.emplace_back(item);
    }
    if (msg<BOOL>(bar, "respondsToSelector:"_sel, "setItems:animated:"_sel))
        msg<void>(bar, "setItems:animated:"_sel, items.get(), NO);
    UIViewController* top = topViewController(self, nullptr);
    // With an empty stack the toolbar is given nil items.
    msg<void>(toolbar(self, nullptr), "setItems:animated:"_sel, top ? msg<NSArray*>(top, "toolbarItems"_sel) : nil, NO);
}

void detachFromBar(UIViewController* controller) {
    if (controller->navigationItem) controller->navigationItem->navigationBar = nil;
}

// Shows the top controller's view in the navigation controller's view, once
// that is loaded.
void showTopView(UINavigationController* self, UIViewController* previous) {
    // Before the view loads the stack changes without touching any views; loadView calls back here
    // to show the top view.
    if (!self->view) return;
    if (previous && previous->view) msg<void>(previous->view, "removeFromSuperview"_sel);
    UIViewController* top = topViewController(self, nullptr);
    if (!top) return;
    UIView* view = msg<UIView*>(top, "view"_sel);
    msg<void>(view, "setFrame:"_sel, msg<CGRect>(self->view, "bounds"_sel));
    // Index 0 puts the controller's view beneath the bar and toolbar that loadView added.
    msg<void>(self->view, "insertSubview:atIndex:"_sel, view, NSInteger{0});
}

bool hasAppeared(UINavigationController* self) {
    return self->appearance == UIViewControllerAppearance::Appeared;
}

// As on the phone, the controller that comes up hears viewWillAppear:
// before its view enters the navigation controller's view.
void pushViewController(UINavigationController* self, SEL sel, UIViewController* controller, BOOL animated) {
    // Pushing nil is ignored, so initWithRootViewController: with a nil root leaves the stack
    // empty.
    if (!controller) return;
    if (std::find(self->stack.begin(), self->stack.end(), objc::Strong<UIViewController>(controller)) !=
        self->stack.end())
        NSExceptionRaise(NSInvalidArgumentException, Foundation::methodName(self, sel) +
                                                         ": pushing the same view controller instance more than once");
    // Held strongly so it survives until its view is removed at the end; nil on the first push.
    objc::Strong<UIViewController> previous = topViewController(self, nullptr);
    self->stack.emplace_back(controller);
    controller->parentViewController = self;
    syncBars(self);
    bool appeared = hasAppeared(self);
    if (appeared) {
        // The new controller's view is loaded before its transition begins, but only when the
        // container's own view exists.
        if (self->view) msg(controller, "view"_sel);
        // The begin calls come before the view swap and the end calls after it, with the outgoing
        // controller first in each pair.
        msg<void>(previous, "beginAppearanceTransition:animated:"_sel, NO, animated);
        msg<void>(controller, "beginAppearanceTransition:animated:"_sel, YES, animated);
    }
    showTopView(self, nullptr);
    if (appeared) {
        msg<void>(previous, "endAppearanceTransition"_sel);
        msg<void>(controller, "endAppearanceTransition"_sel);
    }
    // The previous view leaves only after both transitions end, so it stays in place while the new
    // one comes in.
    if (previous && previous->view) msg<void>(previous->view, "removeFromSuperview"_sel);
}

// Precondition: at least two controllers on the stack, so a new top exists after the pop; both
// callers check this.
objc::Strong<UIViewController> popTop(UINavigationController* self, BOOL animated) {
    objc::Strong<UIViewController> popped = self->stack.back();
    self->stack.pop_back();
    syncBars(self);
    UIViewController* top = topViewController(self, nullptr);
    bool appeared = hasAppeared(self);
    if (appeared) {
        msg<void>(popped, "beginAppearanceTransition:animated:"_sel, NO, animated);
        msg<void>(top, "beginAppearanceTransition:animated:"_sel, YES, animated);
    }
    showTopView(self, nullptr);
    // Cleared before the transitions end, so the popped controller is already detached when its
    // transition finishes.
    popped->parentViewController = nil;
    if (appeared) {
        msg<void>(popped, "endAppearanceTransition"_sel);
        msg<void>(top, "endAppearanceTransition"_sel);
    }
    // The popped controller's item stays in the bar while it disappears.
    detachFromBar(popped);
    if (popped->view) msg<void>(popped->view, "removeFromSuperview"_sel);
    return popped;
}

UIViewController* popViewControllerAnimated(UINavigationController* self, SEL, BOOL animated) {
    // The root is never popped: with one controller or none this returns nil and changes nothing.
    if (self->stack.size() <= 1) return nil;
    return Foundation::autoreleased(popTop(self, animated));
}

NSArray* popToRootViewControllerAnimated(UINavigationController* self, SEL, BOOL animated) {
    // Each popped controller goes to the front, so the result keeps stack order: popping from [A,
    // B, C] takes C, then B, and yields [B, C]; with only the root it is empty.
    objc::Strong<NSArray> popped = NSArrayWithObjects({});
    while (self->stack.size() > 1) popped->objects.insert(popped->objects.begin(), popTop(self, animated));
    return Foundation::autoreleased(std::move(popped));
}

UINavigationController* initWithRootViewController(UINavigationController* self, SEL, UIViewController* root) {
    self = msg<UINavigationController*>(self, "init"_sel);
    if (self) pushViewController(self, "pushViewController:animated:"_sel, root, NO);
    return self;
}

NSArray* viewControllers(UINavigationController* self, SEL) {
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    // A snapshot: later pushes and pops leave the returned array unchanged.
    array->objects.assign(self->stack.begin(), self->stack.end());
    return Foundation::autoreleased(std::move(array));
}

UIViewController* visibleViewController(UINavigationController* self, SEL) {
    UIViewController* top = topViewController(self, nullptr);
    // A controller presented by the top one counts as visible in its place; only one level of
    // presentation is followed.
    return top && top->presentedViewController ? top->presentedViewController.get() : top;
}

void loadView(UINavigationController* self, SEL) {
    msgSuper<void>(UINavigationController::cls(), self, "loadView"_sel);
    CGRect bounds = msg<CGRect>(self->view, "bounds"_sel);
    UIView* bar = navigationBar(self, nullptr);
    msg<void>(bar, "setFrame:"_sel, CGRectMake(0, 0, bounds.size.width, barHeight));
    msg<void>(self->view, "addSubview:"_sel, bar);
    UIView* tools = toolbar(self, nullptr);
    // Example: bounds of 375 by 667 give the bar the frame (0, 0, 375, 44) and the toolbar (0,
    // 623, 375, 44).
    msg<void>(tools, "setFrame:"_sel, CGRectMake(0, bounds.size.height - barHeight, bounds.size.width, barHeight));
    msg<void>(self->view, "addSubview:"_sel, tools);
    showTopView(self, nullptr);
}

// The animated flag is ignored. The flag is stored first, so a toolbar made later by toolbar
// starts in this state.
void setToolbarHiddenAnimated(UINavigationController* self, SEL, BOOL hidden, BOOL) {
    self->toolbarHidden = hidden;
    msg<void>(self->toolbar, "setHidden:"_sel, hidden);
}

void setToolbarHidden(UINavigationController* self, SEL sel, BOOL hidden) {
    setToolbarHiddenAnimated(self, sel, hidden, NO);
}

void setNavigationBarHiddenAnimated(UINavigationController* self, SEL, BOOL hidden, BOOL) {
    self->navigationBarHidden = hidden;
    msg<void>(self->navigationBar, "setHidden:"_sel, hidden);
}

void setNavigationBarHidden(UINavigationController* self, SEL sel, BOOL hidden) {
    setNavigationBarHiddenAnimated(self, sel, hidden, NO);
}

Class registerUINavigationController() {
    // isToolbarHidden and isNavigationBarHidden are getters only; their setters are the explicit
    // methods, which also hide or show the bar views.
    return objc::ClassBuilder<UINavigationController>("UINavigationController", UIViewController::cls())
        .method("initWithRootViewController:", &initWithRootViewController)
        .method("pushViewController:animated:", &pushViewController)
        .method("popViewControllerAnimated:", &popViewControllerAnimated)
        .method("popToRootViewControllerAnimated:", &popToRootViewControllerAnimated)
        .method("viewControllers", &viewControllers)
        .method("topViewController", &topViewController)
        .method("visibleViewController", &visibleViewController)
        .method("navigationBar", &navigationBar)
        .method("toolbar", &toolbar)
        .method("loadView", &loadView)
        .property<&UINavigationController::toolbarHidden>("isToolbarHidden")
        .method("setToolbarHidden:", &setToolbarHidden)
        .method("setToolbarHidden:animated:", &setToolbarHiddenAnimated)
        .property<&UINavigationController::navigationBarHidden>("isNavigationBarHidden")
        .method("setNavigationBarHidden:", &setNavigationBarHidden)
        .method("setNavigationBarHidden:animated:", &setNavigationBarHiddenAnimated)
        .registerClass();
}

}  // namespace

Class UINavigationController::cls() {
    static const Class registered = registerUINavigationController();
    return registered;
}

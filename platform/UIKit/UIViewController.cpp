/*
 * Builds the UIViewController class. It loads the view on demand and keeps an appearance state, so
 * each will and did callback is sent once per transition and is passed on to a container's shown
 * child. It also keeps the title and navigation item, the toolbar items and the editing state with
 * its Edit/Done button. Presentation and dismissal each begin transitions on both controllers,
 * move the presented view, and then end the transitions. The UIKit helpers at the end run a whole
 * appearance or disappearance in one step.
 */
#include <UIKit/UIViewController.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UIView.h>
#include <dispatch/dispatch.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

using Appearance = UIViewControllerAppearance;

namespace {

UIViewController* initWithNibNameBundle(UIViewController* self, SEL, NSString* nibName, id bundle) {
    // Calls the root class's init and not this class's, which would loop back here through init.
    self = msgSuper<UIViewController*>(UIViewController::cls(), self, "init"_sel);
    if (!self) return nil;
    self->nibName = nibName;
    self->nibBundle = bundle;
    return self;
}

UIViewController* init(UIViewController* self, SEL) {
    return msg<UIViewController*>(self, "initWithNibName:bundle:"_sel, nil, nil);
}

// --- the view

UIView* view(UIViewController* self, SEL) {
    // loadView makes the view on first request. viewDidLoad follows only if loadView set a view,
    // so a view left nil is asked for again on the next request.
    if (!self->view) {
        msg<void>(self, "loadView"_sel);
        if (self->view) msg<void>(self, "viewDidLoad"_sel);
    }
    return self->view;
}

void setView(UIViewController* self, SEL, UIView* view) {
    self->view = view;
    // The view gets a weak back pointer to the controller whose view it is.
    if (view) view->viewController = self;
}

BOOL isViewLoaded(UIViewController* self, SEL) {
    return self->view != nil;
}

void loadView(UIViewController* self, SEL) {
    id screen = msg(objc_getClass("UIScreen"), "mainScreen"_sel);
    CGRect bounds = msg<CGRect>(screen, "bounds"_sel);
    // The default view fills the main screen's bounds and is stored through setView:, so an
    // override of setView: sees it.
    msg<void>(self, "setView:"_sel, UIViewMake(UIView::cls(), bounds).get());
}

void nothing(UIViewController*, SEL) {}
void nothingAnimated(UIViewController*, SEL, BOOL) {}

// --- appearance

// The child that a container shows, which appears and disappears with it.
id shownChild(UIViewController* self) {
    // Any controller that answers topViewController counts as a container.
    if (!msg<BOOL>(self, "respondsToSelector:"_sel, "topViewController"_sel)) return nil;
    return msg(self, "topViewController"_sel);
}

void beginAppearanceTransition(UIViewController* self, SEL, BOOL appearing, BOOL animated) {
    Appearance state = self->appearance;
    // A request for the transition already in progress, or for the state already reached, is
    // ignored, so each will callback arrives once: calling begin with YES twice sends
    // viewWillAppear: only once.
    if (appearing && (state == Appearance::Appearing || state == Appearance::Appeared)) return;
    if (!appearing && (state == Appearance::Disappearing || state == Appearance::Disappeared)) return;
    // Held for the call, since a callback may drop the last reference held elsewhere.
    objc::Strong<UIViewController> keepAlive(self);
    self->appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    // Saved because endAppearanceTransition takes no flag and needs it for the did callback.
    self->appearanceAnimated = animated;
    msg<void>(self, appearing ? "viewWillAppear:"_sel : "viewWillDisappear:"_sel, animated);
    msg<void>(shownChild(self), "beginAppearanceTransition:animated:"_sel, appearing, animated);
}

void endAppearanceTransition(UIViewController* self, SEL) {
    Appearance state = self->appearance;
    // Only a transition in progress can end; a second end is ignored.
    if (state != Appearance::Appearing && state != Appearance::Disappearing) return;
    objc::Strong<UIViewController> keepAlive(self);
    bool appearing = state == Appearance::Appearing;
    self->appearance = appearing ? Appearance::Appeared : Appearance::Disappeared;
    msg<void>(self, appearing ? "viewDidAppear:"_sel : "viewDidDisappear:"_sel, self->appearanceAnimated);
    msg<void>(shownChild(self), "endAppearanceTransition"_sel);
}

// --- titles and items

void setTitle(UIViewController* self, SEL, NSString* title) {
    self->title = title;
    // The navigation item is updated only if it exists; otherwise it is made later from the stored
    // title.
    if (self->navigationItem) msg<void>(self->navigationItem, "setTitle:"_sel, title);
}

UINavigationItem* navigationItem(UIViewController* self, SEL) {
    if (!self->navigationItem) self->navigationItem = UINavigationItemMake(self->title);
    return self->navigationItem;
}

UIViewController* parentViewController(UIViewController* self, SEL) {
    return self->parentViewController.get();
}

UIViewController* navigationController(UIViewController* self, SEL) {
    Class navigation = objc_getClass("UINavigationController");
    // The walk starts at the parent, so a navigation controller answers the one above it, if there
    // is one.
    for (UIViewController* c = self->parentViewController.get(); c; c = c->parentViewController.get())
        if (objc_isKindOfClass(c, navigation)) return c;
    return nil;
}

void setToolbarItemsAnimated(UIViewController* self, SEL, NSArray* items, BOOL animated) {
    self->toolbarItems = items;
    UIViewController* navigation = navigationController(self, nullptr);
    // The toolbar is updated only while this controller is on top of its navigation controller;
    // otherwise the items are just stored.
    if (navigation && msg(navigation, "topViewController"_sel) == self)
        msg<void>(msg(navigation, "toolbar"_sel), "setItems:animated:"_sel, items, animated);
}

void setToolbarItems(UIViewController* self, SEL sel, NSArray* items) {
    setToolbarItemsAnimated(self, sel, items, NO);
}

// --- editing

void setEditingAnimated(UIViewController* self, SEL, BOOL editing, BOOL) {
    // Only the button's title and style follow the state; the animated flag is not used.
    self->editing = editing;
    if (UIBarButtonItem* item = self->editButtonItem) {
        item->title = editing ? "Done"_ns : "Edit"_ns;
        item->style = editing ? UIBarButtonItemStyleDone : UIBarButtonItemStyleBordered;
    }
}

void setEditing(UIViewController* self, SEL, BOOL editing) {
    msg<void>(self, "setEditing:animated:"_sel, editing, NO);
}

void toggleEditing(UIViewController* self, SEL, id) {
    // The state is read by message, so a subclass's isEditing counts; the toggle always asks for
    // animation.
    msg<void>(self, "setEditing:animated:"_sel, !msg<BOOL>(self, "isEditing"_sel), YES);
}

UIBarButtonItem* editButtonItem(UIViewController* self, SEL) {
    if (!self->editButtonItem) {
        // Made on first request with titles matching the current editing state; its action sends
        // _toggleEditing: to this controller.
        self->editButtonItem = objc::adopt(
            msg<UIBarButtonItem*>(msg(UIBarButtonItem::cls(), "alloc"_sel), "initWithTitle:style:target:action:"_sel,
                                  self->editing ? "Done"_ns : "Edit"_ns,
                                  self->editing ? UIBarButtonItemStyleDone : UIBarButtonItemStyleBordered,
                                  static_cast<id>(self), "_toggleEditing:"_sel));
    }
    return self->editButtonItem;
}

// --- presentation

// The controller whose view stands in the window for `self`: its outermost
// container.
UIViewController* outermost(UIViewController* self) {
    UIViewController* root = self;
    while (UIViewController* parent = root->parentViewController.get()) root = parent;
    return root;
}

// A full-screen presentation covers the presenting screen: once the
// presented screen is up, the presenter's screen leaves the window until
// the dismissal puts it back. As on the phone, the presented screen hears
// viewWillAppear: before its view enters the window.
void presentViewController(UIViewController* self, SEL, UIViewController* presented, BOOL animated,
                           dispatch_block_t completion) {
    // Refused when nothing is given, when this controller already presents one, or when the given
    // one is already presented elsewhere.
    if (!presented || self->presentedViewController || presented->presentingViewController) return;
    objc::Strong<UIViewController> keepAlive(self);
    self->presentedViewController = presented;
    presented->presentingViewController = self;
    // Asking for view loads the presented controller's view before any transition begins.
    UIView* presentedView = msg<UIView*>(presented, "view"_sel);
    UIView* window = msg<UIView*>(self->view, "window"_sel);
    // Both will callbacks go out before the presented view enters the window, and both did
    // callbacks follow once it is in. With no window the transitions still run, but no view moves.
    msg<void>(self, "beginAppearanceTransition:animated:"_sel, NO, animated);
    msg<void>(presented, "beginAppearanceTransition:animated:"_sel, YES, animated);
    if (window) msg<void>(window, "addSubview:"_sel, presentedView);
    msg<void>(self, "endAppearanceTransition"_sel);
    msg<void>(presented, "endAppearanceTransition"_sel);
    // The outermost container's view is the one that stands in the window, so it is the one that
    // leaves. It is removed only if it is in this window and is not the window itself.
    UIView* covered = outermost(self)->view;
    if (window && covered && covered != window && msg<UIView*>(covered, "window"_sel) == window) {
        UIView* superview = covered->superview;
        self->coveredView = covered;
        self->coveredSuperview = superview;
        // The superview and index are saved so that dismissal can put the view back at the same
        // depth among its siblings.
        auto found = std::find(superview->subviews.begin(), superview->subviews.end(), objc::Strong<UIView>(covered));
        self->coveredIndex = found - superview->subviews.begin();
        msg<void>(covered, "removeFromSuperview"_sel);
    }
    if (completion) completion();
}

// Sent to the presenter, or to the presented controller, which passes it
// on to its presenter.
void dismissViewController(UIViewController* self, SEL, BOOL animated, dispatch_block_t completion) {
    // Sent to the presented controller, which presents none, it acts on its presenter. Sent to a
    // controller that neither presents nor is presented, it only runs the completion.
    objc::Strong<UIViewController> presenter =
        self->presentedViewController ? self : self->presentingViewController.get();
    if (!presenter) {
        if (completion) completion();
        return;
    }
    objc::Strong<UIViewController> presented = presenter->presentedViewController;
    msg<void>(presented, "beginAppearanceTransition:animated:"_sel, NO, animated);
    msg<void>(presenter, "beginAppearanceTransition:animated:"_sel, YES, animated);
    // The saved view is moved out of the field before it is reinserted, so a later dismissal
    // cannot put it back twice. If the superview has gone, the view stays out; an index beyond a
    // shrunken list is clamped by insertSubview:atIndex:.
    if (objc::Strong<UIView> covered = std::move(presenter->coveredView)) {
        presenter->coveredView = nil;
        if (objc::Strong<UIView> superview = presenter->coveredSuperview.get())
            msg<void>(superview, "insertSubview:atIndex:"_sel, covered.get(), presenter->coveredIndex);
    }
    msg<void>(presented, "endAppearanceTransition"_sel);
    msg<void>(presenter, "endAppearanceTransition"_sel);
    // The presented view leaves after the did callbacks, and the links are cleared last, so the
    // callbacks can still read presentingViewController.
    if (presented->view) msg<void>(presented->view, "removeFromSuperview"_sel);
    presenter->presentedViewController = nil;
    presented->presentingViewController = nil;
    if (completion) completion();
}

UIViewController* presentingViewController(UIViewController* self, SEL) {
    return self->presentingViewController.get();
}

Class registerUIViewController() {
    return objc::ClassBuilder<UIViewController>("UIViewController", objc::rootClass())
        .method("init", &init)
        .method("initWithNibName:bundle:", &initWithNibNameBundle)
        .property<&UIViewController::nibName>("nibName")
        .property<&UIViewController::nibBundle>("nibBundle")
        .method("view", &view)
        .method("setView:", &setView)
        .method("isViewLoaded", &isViewLoaded)
        .method("loadView", &loadView)
        .method("viewDidLoad", &nothing)
        .method("viewWillAppear:", &nothingAnimated)
        .method("viewDidAppear:", &nothingAnimated)
        .method("viewWillDisappear:", &nothingAnimated)
        .method("viewDidDisappear:", &nothingAnimated)
        .method("beginAppearanceTransition:animated:", &beginAppearanceTransition)
        .method("endAppearanceTransition", &endAppearanceTransition)
        .property<&UIViewController::title>("title")
        .method("setTitle:", &setTitle)
        .method("navigationItem", &navigationItem)
        .method("navigationController", &navigationController)
        .method("parentViewController", &parentViewController)
        .property<&UIViewController::toolbarItems>("toolbarItems")
        .method("setToolbarItems:", &setToolbarItems)
        .method("setToolbarItems:animated:", &setToolbarItemsAnimated)
        .property<&UIViewController::editing>("isEditing")
        .method("setEditing:", &setEditing)
        .method("setEditing:animated:", &setEditingAnimated)
        .method("editButtonItem", &editButtonItem)
        .method("_toggleEditing:", &toggleEditing)
        .method("presentViewController:animated:completion:", &presentViewController)
        .method("dismissViewControllerAnimated:completion:", &dismissViewController)
        .property<&UIViewController::presentedViewController>("presentedViewController")
        .method("presentingViewController", &presentingViewController)
        .registerClass();
}

}  // namespace

Class UIViewController::cls() {
    static const Class registered = registerUIViewController();
    return registered;
}

namespace UIKit {

void appearViewController(id controller, bool animated) {
    // The whole transition runs at once, with nothing happening between the will and did
    // callbacks.
    msg<void>(controller, "beginAppearanceTransition:animated:"_sel, YES, animated);
    msg<void>(controller, "endAppearanceTransition"_sel);
}

void disappearViewController(id controller, bool animated) {
    msg<void>(controller, "beginAppearanceTransition:animated:"_sel, NO, animated);
    msg<void>(controller, "endAppearanceTransition"_sel);
}

}  // namespace UIKit

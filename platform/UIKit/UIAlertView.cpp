/*
 * Implements UIAlertView: an alert's title, message, weakly held delegate and button titles, and
 * its life from show to dismissal. show adds the alert to a process-wide list of strong handles,
 * which keeps it alive while visible, and dismissal removes it. The delegate hears willPresent and
 * didPresent around show, and willDismiss and didDismiss around dismissal, each only if it
 * responds to the selector. tapAlertViewButton plays a user's tap by sending clickedButtonAtIndex:
 * first and then the dismissal message.
 */
#include <UIKit/UIAlertView.h>

#include <Foundation/NSString.h>
#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

// The process's alert queue, as the phone keeps it.
std::vector<objc::Strong<UIAlertView>>& visibleAlerts() {
    // The list is allocated once and never destroyed, so alerts still listed at exit are never
    // released.
    static auto* const alerts = new std::vector<objc::Strong<UIAlertView>>();
    return *alerts;
}

void tellDelegate(UIAlertView* self, SEL sel) {
    // The weak delegate is taken into a strong handle first, so it cannot go away while the
    // message is being sent to it.
    objc::Strong<objc_object> delegate = self->delegate.get();
    if (delegate && msg<BOOL>(delegate, "respondsToSelector:"_sel, sel)) msg<void>(delegate, sel, self);
}

void tellDelegate(UIAlertView* self, SEL sel, NSInteger index) {
    objc::Strong<objc_object> delegate = self->delegate.get();
    if (delegate && msg<BOOL>(delegate, "respondsToSelector:"_sel, sel)) msg<void>(delegate, sel, self, index);
}

NSInteger addButtonWithTitle(UIAlertView* self, SEL, NSString* title) {
    // Each title is copied, and a nil title is stored as the empty string. The answer is the new
    // button's index: 0 for the first button added, 1 for the second.
    self->buttonTitles.emplace_back(objc::adopt(msg<NSString*>(title ? title : ""_ns, "copy"_sel)));
    return static_cast<NSInteger>(self->buttonTitles.size()) - 1;
}

// The other titles come as one: a nil-terminated list cannot travel
// through a typed send.
UIAlertView* initWithTitle(UIAlertView* self, SEL, NSString* title, NSString* message, id delegate,
                           NSString* cancelButtonTitle, NSString* otherButtonTitle) {
    self = msg<UIAlertView*>(self, "initWithFrame:"_sel, CGRectZero);
    if (!self) return nil;
    self->title = title;
    self->message = message;
    self->delegate = delegate;
    // The cancel button is added first, so with both titles given cancelButtonIndex is 0 and
    // firstOtherButtonIndex is 1. A nil title leaves its index at -1.
    if (cancelButtonTitle) self->cancelButtonIndex = addButtonWithTitle(self, nullptr, cancelButtonTitle);
    if (otherButtonTitle) self->firstOtherButtonIndex = addButtonWithTitle(self, nullptr, otherButtonTitle);
    return self;
}

NSInteger numberOfButtons(UIAlertView* self, SEL) {
    return static_cast<NSInteger>(self->buttonTitles.size());
}

NSString* buttonTitleAtIndex(UIAlertView* self, SEL, NSInteger index) {
    // An index outside 0 to count-1 answers nil instead of reading past the list.
    if (index < 0 || index >= numberOfButtons(self, nullptr)) return nil;
    return self->buttonTitles[index];
}

id delegate(UIAlertView* self, SEL) {
    return self->delegate.get();
}

void setDelegate(UIAlertView* self, SEL, id delegate) {
    self->delegate = delegate;
}

void show(UIAlertView* self, SEL) {
    // Showing a visible alert again does nothing, so the list holds each alert at most once.
    if (self->visible) return;
    tellDelegate(self, "willPresentAlertView:"_sel);
    self->visible = true;
    visibleAlerts().emplace_back(self);
    tellDelegate(self, "didPresentAlertView:"_sel);
}

// Code that dismisses an alert does not click its button: only
// the willDismiss/didDismiss pair is told.
void dismissWithClickedButtonIndex(UIAlertView* self, SEL, NSInteger index, BOOL) {
    if (!self->visible) return;
    // The list may hold the only strong reference. This handle keeps the alert alive past the
    // erase until didDismiss has been sent, and it is also the value find looks for.
    objc::Strong<UIAlertView> keepAlive(self);
    tellDelegate(self, "alertView:willDismissWithButtonIndex:"_sel, index);
    self->visible = false;
    auto& alerts = visibleAlerts();
    // visible is set only by show, which also appends the alert, so find locates it here.
    alerts.erase(std::find(alerts.begin(), alerts.end(), keepAlive));
    tellDelegate(self, "alertView:didDismissWithButtonIndex:"_sel, index);
}

Class registerUIAlertView() {
    return objc::ClassBuilder<UIAlertView>("UIAlertView", UIView::cls())
        .method("initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitle:", &initWithTitle)
        .method("initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles:", &initWithTitle)
        .property<&UIAlertView::title>("title", "setTitle:")
        .property<&UIAlertView::message>("message", "setMessage:")
        .method("delegate", &delegate)
        .method("setDelegate:", &setDelegate)
        .method("addButtonWithTitle:", &addButtonWithTitle)
        .method("numberOfButtons", &numberOfButtons)
        .method("buttonTitleAtIndex:", &buttonTitleAtIndex)
        .property<&UIAlertView::cancelButtonIndex>("cancelButtonIndex", "setCancelButtonIndex:")
        .property<&UIAlertView::firstOtherButtonIndex>("firstOtherButtonIndex")
        .property<&UIAlertView::visible>("isVisible")
        .method("show", &show)
        .method("dismissWithClickedButtonIndex:animated:", &dismissWithClickedButtonIndex)
        .registerClass();
}

}  // namespace

Class UIAlertView::cls() {
    static const Class registered = registerUIAlertView();
    return registered;
}

namespace UIKit {

std::vector<objc::Strong<UIAlertView>> UIAlertViewVisibleAlerts() {
    // Answers a copy, so the caller may show or dismiss alerts while going through it.
    return visibleAlerts();
}

bool tapAlertViewButton(id alertView, NSInteger buttonIndex) {
    if (!objc_isKindOfClass(alertView, UIAlertView::cls())) return false;
    // A strong handle keeps the alert alive through the delegate's call and through the dismissal
    // that removes it from the list.
    objc::Strong<UIAlertView> alert(static_cast<UIAlertView*>(alertView));
    if (!alert->visible || buttonIndex < 0 || buttonIndex >= numberOfButtons(alert, nullptr)) return false;
    // Autoreleased objects made by the delegate during the tap are drained when the function
    // returns.
    objc::AutoreleasePool pool;
    tellDelegate(alert, "alertView:clickedButtonAtIndex:"_sel, buttonIndex);
    // Sent as a message rather than called directly, so a subclass's
    // dismissWithClickedButtonIndex:animated: is the one that runs.
    msg<void>(alert, "dismissWithClickedButtonIndex:animated:"_sel, buttonIndex, YES);
    return true;
}

}  // namespace UIKit

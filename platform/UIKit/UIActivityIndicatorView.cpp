/*
 * Registers UIActivityIndicatorView as a UIView subclass whose methods keep the animating flag and
 * the view's hidden state in step. Starting always shows the view. Stopping hides it only while
 * hidesWhenStopped is set. Changing that flag while stopped hides or shows the view at once.
 */
#include <UIKit/UIActivityIndicatorView.h>

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UIActivityIndicatorView* initWithStyle(UIActivityIndicatorView* self, SEL, NSInteger style) {
    // The large style makes a 37-point square and any other style a 20-point one. The style is
    // stored only after initWithFrame: answers, because that call may return a different object or
    // nil.
    CGFloat side = style == UIActivityIndicatorViewStyleWhiteLarge ? 37 : 20;
    self = msg<UIActivityIndicatorView*>(self, "initWithFrame:"_sel, CGRectMake(0, 0, side, side));
    if (self) self->activityIndicatorViewStyle = style;
    return self;
}

void startAnimating(UIActivityIndicatorView* self, SEL) {
    self->animating = true;
    msg<void>(self, "setHidden:"_sel, false);
}

void stopAnimating(UIActivityIndicatorView* self, SEL) {
    self->animating = false;
    if (self->hidesWhenStopped) msg<void>(self, "setHidden:"_sel, true);
}

void setHidesWhenStopped(UIActivityIndicatorView* self, SEL, BOOL hides) {
    self->hidesWhenStopped = hides;
    // While the spinner is animating it stays shown, so the new flag takes effect at the next
    // stopAnimating.
    if (!self->animating) msg<void>(self, "setHidden:"_sel, hides);
}

Class registerUIActivityIndicatorView() {
    return objc::ClassBuilder<UIActivityIndicatorView>("UIActivityIndicatorView", UIView::cls())
        .method("initWithActivityIndicatorStyle:", &initWithStyle)
        .method("startAnimating", &startAnimating)
        .method("stopAnimating", &stopAnimating)
        .property<&UIActivityIndicatorView::animating>("isAnimating")
        .property<&UIActivityIndicatorView::hidesWhenStopped>("hidesWhenStopped")
        .method("setHidesWhenStopped:", &setHidesWhenStopped)
        .property<&UIActivityIndicatorView::color>("color", "setColor:")
        .property<&UIActivityIndicatorView::activityIndicatorViewStyle>("activityIndicatorViewStyle",
                                                                        "setActivityIndicatorViewStyle:")
        .registerClass();
}

}  // namespace

Class UIActivityIndicatorView::cls() {
    static const Class registered = registerUIActivityIndicatorView();
    return registered;
}

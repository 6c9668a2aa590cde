// View animations jump to their end state at once; only the completion
// waits, on the main run loop, until the animation would have ended.
#include <UIKit/UIViewAnimation.h>
#include <UIKit/view_parts.h>

#include <dispatch/main_loop.h>
#include <objc/message.h>

#include <algorithm>

namespace {

void animate(Class, SEL, double duration, double delay, NSUInteger, UIViewAnimationsBlock animations,
             UIViewAnimationCompletionBlock completion) {
    if (animations) animations();
    if (!completion) return;
    dispatch::schedule(std::max(0.0, delay) + std::max(0.0, duration),
                       [completion = std::move(completion)] { completion(YES); });
}

void animateWithCompletion(Class cls, SEL sel, double duration, UIViewAnimationsBlock animations,
                           UIViewAnimationCompletionBlock completion) {
    animate(cls, sel, duration, 0, 0, std::move(animations), std::move(completion));
}

void animateOnly(Class cls, SEL sel, double duration, UIViewAnimationsBlock animations) {
    animate(cls, sel, duration, 0, 0, std::move(animations), nullptr);
}

}  // namespace

namespace UIKit {

void addAnimationMethods(objc::ClassBuilder<UIView>& view) {
    view.classMethod("animateWithDuration:animations:", &animateOnly)
        .classMethod("animateWithDuration:animations:completion:", &animateWithCompletion)
        .classMethod("animateWithDuration:delay:options:animations:completion:", &animate);
}

}  // namespace UIKit

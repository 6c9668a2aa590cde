/*
 * Keeps the alert items on screen in order of activation and records every deactivation message it
 * receives. Activation appends the item and sends it didActivate. The three deactivation selectors
 * all go through one helper. That helper logs the request first, then removes the item and sends
 * it didDeactivateForReason: only if the item was active.
 */
#include "SBAlertItemsController.h"

#include "shared_instance.h"

#include <objc/class_builder.h>

#include <algorithm>

namespace {

using SpringBoard::Deactivation;
using SpringBoard::DeactivationForm;

// A nil item is ignored. An item activated twice is held twice, and a later deactivation removes
// only the first copy that std::find meets.
void activateAlertItem(SBAlertItemsController* self, SEL, id item) {
    if (!item) return;
    self->activeItems.emplace_back(item);
    msg<void>(item, "didActivate"_sel);
}

// The three forms do their work here rather than send each other, so that
// each message reaches the shell once, with what it carried.
void deactivate(SBAlertItemsController* self, id item, Deactivation received) {
    // The record is made before the checks, so a nil or unknown item still leaves one.
    self->deactivations.push_back(received);
    auto found = std::find(self->activeItems.begin(), self->activeItems.end(), item);
    if (!item || found == self->activeItems.end()) return;
    // The item is moved out before erase so it stays alive while it handles
    // didDeactivateForReason:, even if the vector held its last reference.
    objc::Strong<objc_object> removed = std::move(*found);
    self->activeItems.erase(found);
    msg<void>(removed, "didDeactivateForReason:"_sel, received.reason);
}

void deactivateAlertItem(SBAlertItemsController* self, SEL, id item) {
    // Only the form is given; reason and animated keep whatever Deactivation defaults them to.
    deactivate(self, item, {DeactivationForm::AlertItem});
}

void deactivateAlertItemReason(SBAlertItemsController* self, SEL, id item, NSInteger reason) {
    deactivate(self, item, {DeactivationForm::AlertItemReason, reason});
}

void deactivateAlertItemReasonAnimated(SBAlertItemsController* self, SEL, id item, NSInteger reason, BOOL animated) {
    deactivate(self, item, {DeactivationForm::AlertItemReasonAnimated, reason, animated});
}

}  // namespace

namespace SpringBoard {

Class registerSBAlertItemsController() {
    return objc::ClassBuilder<SBAlertItemsController>("SBAlertItemsController", "NSObject")
        .classMethod("sharedInstance", &sharedInstance<SBAlertItemsController>)
        .method("activateAlertItem:", &activateAlertItem)
        .method("deactivateAlertItem:", &deactivateAlertItem)
        .method("deactivateAlertItem:reason:", &deactivateAlertItemReason)
        .method("deactivateAlertItem:reason:animated:", &deactivateAlertItemReasonAnimated)
        .registerClass();
}

}  // namespace SpringBoard

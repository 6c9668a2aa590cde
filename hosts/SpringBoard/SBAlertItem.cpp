/*
 * Registers the SBAlertItem base class, whose two lifecycle messages do nothing, so the controller
 * can send them to any item; SBAlarmAlertItem overrides both.
 */
#include "SBAlertItem.h"

#include <objc/class_builder.h>

namespace {

void didActivate(id, SEL) {}
void didDeactivateForReason(id, SEL, NSInteger) {}

}  // namespace

namespace SpringBoard {

Class registerSBAlertItem() {
    return objc::ClassBuilder<>("SBAlertItem", "NSObject")
        .method("didActivate", &didActivate)
        .method("didDeactivateForReason:", &didDeactivateForReason)
        .registerClass();
}

}  // namespace SpringBoard

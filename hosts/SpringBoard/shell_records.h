// What the shell did, as it keeps it for readings: the bulletins it showed
// and the alert-item deactivations it received.
#pragma once

#include <objc/objc.h>

#include <optional>
#include <string>

namespace SpringBoard {

// Text of a label; none for nil.
using Label = std::optional<std::string>;

struct ShownBulletin {
    Label sectionID;
    Label unlockActionLabel;
    Label fullUnlockActionLabel;
    Label unlockActionLabelOverride;
    bool operator==(const ShownBulletin&) const = default;
};

// Which of SBAlertItemsController's three deactivation messages.
enum class DeactivationForm {
    AlertItem,                // deactivateAlertItem:
    AlertItemReason,          // deactivateAlertItem:reason:
    AlertItemReasonAnimated,  // deactivateAlertItem:reason:animated:
};

// A deactivation as sent, or as the shell received it. The shorter forms
// stand for reason 0, animated.
struct Deactivation {
    DeactivationForm form = DeactivationForm::AlertItem;
    NSInteger reason = 0;
    bool animated = true;
    bool operator==(const Deactivation&) const = default;
};

}  // namespace SpringBoard

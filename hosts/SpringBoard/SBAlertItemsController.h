// SBAlertItemsController: the alert items on screen. Each of its three
// deactivation messages takes an item down; it keeps what each one brought.
#pragma once

#include "shell_records.h"

#include <objc/handles.h>
#include <objc/objc.h>

#include <vector>

struct SBAlertItemsController : objc_object {
    std::vector<objc::Strong<objc_object>> activeItems;  // oldest first
    std::vector<SpringBoard::Deactivation> deactivations;
};

namespace SpringBoard {
Class registerSBAlertItemsController();
}

// SBAlertItem: something the shell puts up for the user to answer. The
// alerts controller tells it when it comes up and when it goes away.
#pragma once

#include <objc/objc.h>

namespace SpringBoard {
Class registerSBAlertItem();
}

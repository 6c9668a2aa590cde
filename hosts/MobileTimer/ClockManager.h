// ClockManager: the Clock's process-wide state; one per process.
#pragma once

#include <objc/objc.h>

namespace MobileTimer {
Class registerClockManager();
}

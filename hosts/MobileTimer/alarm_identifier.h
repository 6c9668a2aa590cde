// Fresh identifiers for new alarms.
#pragma once

#include <string>

namespace MobileTimer {

// A random identifier in the form "1B4E28BA-2FA1-41D2-883F-0016D3CCA427".
std::string makeAlarmIdentifier();

}  // namespace MobileTimer

// Host classes that the library calls, found by name on first use and
// remembered; looked up again while the process doesn't have them.
#pragma once

#include <objc/objc.h>

namespace mb {

Class AlarmManagerClass();
Class SBAssistantControllerClass();
Class SBMediaControllerClass();

}  // namespace mb

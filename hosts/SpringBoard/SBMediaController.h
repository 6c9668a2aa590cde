// SBMediaController: the shell's media state; the ringer switch is read from
// the device.
#pragma once

#include <objc/objc.h>

namespace SpringBoard {
Class registerSBMediaController();
}

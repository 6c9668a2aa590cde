// SBAssistantController: the assistant's view in the shell.
#pragma once

#include <objc/objc.h>

namespace SpringBoard {
Class registerSBAssistantController();
}

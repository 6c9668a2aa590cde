// The root class, NSObject, and the Protocol class.
#pragma once

#include <objc/objc.h>

namespace objc {

// The root class; registered when the runtime is loaded.
Class rootClass();

}  // namespace objc

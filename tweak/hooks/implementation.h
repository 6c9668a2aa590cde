// The type of a slot that keeps a method's previous implementation.
#pragma once

#include <objc/objc.h>

namespace mb {

template <class Signature>
using Implementation = Signature*;

}  // namespace mb

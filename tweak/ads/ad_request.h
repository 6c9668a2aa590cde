// A new ad request carrying the test devices.
#pragma once

#include <objc/objc.h>

namespace mb {

id newAdRequest();

}  // namespace mb

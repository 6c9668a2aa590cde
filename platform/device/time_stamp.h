// How the phone's apps and the device stamp what they tell: the time of day
// on the device's clock.
#pragma once

#include <string>

namespace device {

// "[07:30:05]" for seconds since midnight; whole seconds, wrapping at 24 h.
std::string timeStamp(double secondsOfDay);

}  // namespace device

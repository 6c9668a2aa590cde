// Controls of the device's audio, for tests and the device: they act on the
// process's shared AVSystemController without sending it a message and
// without announcing anything.
#pragma once

#include <string_view>

namespace Celestial {

// While set, getVolume:forCategory: answers NO and writes nothing.
void setVolumeReadingFails(bool fails);

float volumeForCategory(std::string_view category);
void setVolumeForCategory(std::string_view category, float volume);

}  // namespace Celestial

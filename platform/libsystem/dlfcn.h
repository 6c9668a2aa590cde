// The C library's dynamic loading, with the phone's paths.
#pragma once

#include <dlfcn.h>

namespace libsystem {

// Opens the library at a phone path; null when the device has no such file.
void* dlopen(const char* phonePath, int mode);

void* dlsym(void* handle, const char* symbol);

}  // namespace libsystem

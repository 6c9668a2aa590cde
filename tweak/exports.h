// The library builds with hidden symbols; what it exports is marked.
#pragma once

#define MB_EXPORT __attribute__((visibility("default")))

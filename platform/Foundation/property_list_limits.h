// The bounds every property-list reader and writer keeps, named once.
#pragma once

#include <cstddef>

namespace Foundation {

// Arrays and dictionaries inside one another, the outermost counted: far
// above any real settings file, string table or filter, far below what
// exhausts a thread's stack. A deeper property list is neither read nor
// written.
inline constexpr int propertyListMaximumNesting = 512;

// The largest property-list file that is read (settings files, string
// tables, filters, Info.plist): far beyond any real one. A larger file is
// refused without being read, as one that holds no property list.
inline constexpr size_t propertyListMaximumFileSize = size_t{16} << 20;

}  // namespace Foundation

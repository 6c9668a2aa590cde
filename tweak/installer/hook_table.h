// The index of everything the library changes in its hosts.
#pragma once

namespace mb {

// Installs every row in table order; rows of a class that this process
// lacks install nothing.
void installHookTable();

}  // namespace mb

// Whole writes to a file descriptor.
#pragma once

#include <string_view>

namespace device {

// Writes every byte, going on after a short or interrupted write; false
// when the descriptor takes no more (a full disk, a reader gone).
bool writeAll(int fd, std::string_view bytes);

}  // namespace device

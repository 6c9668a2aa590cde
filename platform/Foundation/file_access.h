// Reading and writing whole files at phone paths resolved under the device
// root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// The whole file at a phone path; none when it is missing, cannot be read,
// is not a regular file (a folder, a named pipe, a device: it never waits
// on a writer) or holds more than `maximumSize` bytes, which is told by its
// size alone, before anything is read.
std::optional<std::string> readPhoneFile(std::string_view phonePath, size_t maximumSize = SIZE_MAX);

// The whole of an open file, which must be a regular one of at most
// `maximumSize` bytes; read on when a read stops short, and told by its size
// when it is too large, before anything is read.
std::optional<std::string> readOpenFile(int fd, size_t maximumSize = SIZE_MAX);

// Atomically: written to a temporary file in the same folder, flushed to the
// disk and renamed over the target, so that readers and a failure see either
// the old file or the new one, whole. A rewritten file keeps its mode. False
// on any failure; no temporary file is left behind.
bool writeFileContents(const std::filesystem::path& file, std::string_view bytes, bool atomically);

}  // namespace Foundation

// Reading and writing whole files at phone paths resolved under the device
// root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// None when the file is missing, cannot be read, or is not a regular file
// (a folder, a named pipe, a device, a symlink): it never waits on a writer.
std::optional<std::string> readFileContents(const std::filesystem::path& file);

// Atomically: written to a temporary file in the same folder, flushed to the
// disk and renamed over the target, so that readers and a failure see either
// the old file or the new one, whole. False on any failure; no temporary
// file is left behind.
bool writeFileContents(const std::filesystem::path& file, std::string_view bytes, bool atomically);

// Removes the temporary files of atomic writes of `file` that a writer
// killed mid-write left in its folder. Only safe while no other process can
// be writing the file (under its FileWriteLock).
void removeAtomicWriteLeftovers(const std::filesystem::path& file);

}  // namespace Foundation

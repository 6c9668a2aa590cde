// Reading and writing whole files at phone paths resolved under the device
// root.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Foundation {

// The whole file at a phone path; none when it is missing, cannot be read,
// or is not a regular file (a folder, a named pipe, a device): it never
// waits on a writer.
std::optional<std::string> readPhoneFile(std::string_view phonePath);

// The same, read into `inPlace` when the file fits and into `spill`
// otherwise; the answer looks into one of them. Small files then cost no
// allocation.
std::optional<std::string_view> readPhoneFile(std::string_view phonePath, std::span<char> inPlace,
                                              std::string& spill);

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

// Rewriting a file that several processes read, merge into and replace
// whole, so that no update that returned is ever lost: not to a writer that
// was stopped for seconds between its read and its rename, not to one that
// went on without the FileWriteLock after the bounded wait, not to one
// killed mid-write.
//
// A write replaces the file only while it is still the very file (the same
// inode, held open since it was read) that the write's merge was based on;
// otherwise the file is read and merged again. The check and the
// replacement happen in a short section that writers take in turn (a
// record lock on the file's "<file>.lock", waited for a second at most),
// and the replacement itself is an exchange of names that hands back the
// file it displaced, so that even a writer that lost that section to a
// stopped one finds out and puts the other's file back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

enum class FileUpdateOutcome { unchanged, written, failed };

struct FileUpdate {
    FileUpdateOutcome outcome = FileUpdateOutcome::failed;
    // The file as the update leaves it: what was written, or what was last
    // read; none when that was no readable file.
    std::optional<std::string> contents;
};

// What to make of the file: given its contents (none when it is missing,
// no regular file or larger than the maximum), the new contents, or none
// to leave it as it is. It may be asked more than once.
using FileChange = std::function<std::optional<std::string>(const std::optional<std::string>& current)>;

// Reads the file at a phone path once and replaces it atomically with what
// `change` makes of it. A rewritten file keeps its mode; a new one gets
// 0644. A folder at the path, or a folder that does not resolve, fails.
FileUpdate updateSharedFile(std::string_view phonePath, size_t maximumSize, const FileChange& change);

}  // namespace Foundation

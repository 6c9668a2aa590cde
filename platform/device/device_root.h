// The device root: the folder on this machine that holds the simulated
// phone's file system. Phone paths are used verbatim by product code and
// resolved here.
#pragma once

#include <filesystem>
#include <string_view>

namespace device {

// The environment variable that names a process's device root; child
// processes inherit it.
inline constexpr const char* rootVariable = "MB_DEVICE_ROOT";

// The device root of this process; empty when none is set, in which case
// every phone path resolves to an empty path (reads find nothing, writes
// fail).
std::filesystem::path root();

// Sets the device root of this process and of the processes it starts.
void setRoot(const std::filesystem::path& root);

// "/var/mobile/x" -> root/"var/mobile/x", as the phone's kernel would find
// it with the root as its "/": relative paths start at the root too, every
// symlink on the way is followed (an absolute target from the root, a
// relative one from the link's folder), and ".." never climbs above the
// root. The answer holds no symlink that existed when it was made. Empty
// when a lookup meets too many symlinks or one it can't read.
std::filesystem::path resolve(std::string_view phonePath);

// A phone path's last name, left as written, and its folder as `resolve`
// finds it: for what acts on the name itself (making a file, removing a
// symlink rather than what it points to). The folder is empty when it
// does not resolve.
struct PathInFolder {
    std::filesystem::path folder;
    std::string_view name;
};
PathInFolder resolveFolder(std::string_view phonePath);

// The entry a phone path names, its folder resolved and its name as
// written: empty, with errno set, when the folder does not resolve (ENOENT)
// or the path ends in no name of its own ("/", ".", "..": EISDIR).
std::filesystem::path resolveName(std::string_view phonePath);

// open(2) of what `resolve` finds, without a second lookup in the common
// case; O_NOFOLLOW and O_CLOEXEC are added to `flags` (no O_CREAT: the
// file must exist). -1 with errno set when it can't be opened.
int open(std::string_view phonePath, int flags);

}  // namespace device

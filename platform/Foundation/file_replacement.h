// The new version of a file, written beside it before it takes the file's
// place: a temporary file that has no name until it is complete, and is
// locked (flock) by its writer for as long as the writer lives, so that a
// temporary file that can be locked by anyone else is a leftover of a
// writer that is gone.
#pragma once

#include <device/file_io.h>

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// The folder of a phone path, open, and the file's name in it; no folder
// when it does not resolve or the name is none a file can have.
struct FolderEntry {
    device::FileDescriptor folder;
    std::string name;
};
std::optional<FolderEntry> openFolderOf(std::string_view phonePath);

class ReplacementFile {
public:
    // A new file in `folder` for the file called `name` there.
    ReplacementFile(int folder, std::string_view name);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    explicit operator bool() const { return static_cast<bool>(fd_); }

    // Writes `bytes`, gives the file `mode` and flushes it to the disk.
    bool write(std::string_view bytes, mode_t mode);
    // Gives the file a temporary name in the folder ("." + name + "." and
    // six random characters), if it has none yet.
    bool link();
    const std::string& temporaryName() const { return temporaryName_; }
    // Whatever the temporary name holds now (after an exchange, the file
    // that was replaced) is removed, and the name forgotten.
    void removeTemporaryName();
    // The name was renamed away: there is nothing left to remove.
    void forgetTemporaryName() { temporaryName_.clear(); }
    int fd() const { return fd_.get(); }

private:
    int folder_;
    std::string name_;
    std::string temporaryName_;
    device::FileDescriptor fd_;
};

// Whether `name` is one that ReplacementFile gives for the file `file`.
bool isTemporaryNameOf(std::string_view name, std::string_view file);

// Removes the temporary files for `file` in `folder` whose writers are gone.
void removeLeftoverReplacements(int folder, std::string_view file);

// Flushes the folder, so that a rename in it survives a power cut.
void syncFolder(int folder);

}  // namespace Foundation

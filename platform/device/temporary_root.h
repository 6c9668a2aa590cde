// A fresh device root for as long as the object lives: made under the
// machine's temporary folder with the folders that every phone has (/tmp,
// /var/log, /var/mobile/Library/Preferences), set as this process's root, and
// removed with everything in it afterwards (the previous root is set again).
#pragma once

#include <filesystem>
#include <string>

namespace device {

class TemporaryRoot {
public:
    TemporaryRoot();
    ~TemporaryRoot();
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
    bool hadPrevious_;
};

}  // namespace device

// A folder of this machine outside every device root, removed with all it
// holds afterwards: where a link planted in a device would lead.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_support {

class OutsideFolder {
public:
    OutsideFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mb-outside-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder outside");
        path_ = pattern;
    }
    ~OutsideFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Every file in the folder with what it holds: what a change outside
    // would show in.
    std::string listing() const {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::ifstream in(entry.path());
            std::stringstream contents;
            contents << in.rdbuf();
            text += entry.path().filename().string() + "=" + contents.str() + "\n";
        }
        return text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support

/*
 * Makes a fresh root with mkdtemp and points the environment at it. On destruction it restores the
 * earlier value, or its absence.
 */
#include <device/device_root.h>
#include <device/temporary_root.h>

#include <cstdlib>
#include <stdexcept>

namespace device {

TemporaryRoot::TemporaryRoot() {
    const char* previous = std::getenv(rootVariable);
    hadPrevious_ = previous != nullptr;
    if (previous) previous_ = previous;

    std::string pattern = (std::filesystem::temp_directory_path() / "mb-device-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary device root");
    path_ = pattern;
    setRoot(path_);
    // Resolved after setRoot, so the folders are made under the new root.
    for (const char* folder : {"/tmp", "/var/log", "/var/mobile/Library/Preferences"})
        std::filesystem::create_directories(resolve(folder));
}

TemporaryRoot::~TemporaryRoot() {
    std::error_code ignored;
    // The root is removed before the previous one comes back. Failures are ignored, since throwing
    // from a destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
    if (hadPrevious_) setRoot(previous_);
    else ::unsetenv(rootVariable);
}

}  // namespace device

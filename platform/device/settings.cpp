#include <device/device_root.h>
#include <device/file_io.h>
#include <device/settings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>
#include <vector>

namespace device {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::filesystem::path settingsFile() {
    std::filesystem::path base = root();
    return base.empty() ? base : base / ".device" / "settings";
}

Entries readEntries(const std::filesystem::path& file) {
    Entries entries;
    std::optional<std::string> text = readRegularFile(file);
    if (!text) return entries;
    for (std::string_view rest = *text; !rest.empty();) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return entries;
}

// Holds an exclusive lock on the settings' lock file, so that two processes
// setting at once do not lose each other's change. Only this user may open
// the lock, so no one else can hold it.
class SettingsLock {
public:
    explicit SettingsLock(const std::filesystem::path& file)
        : fd_(openRegularFile(file.string() + ".lock", O_RDWR | O_CREAT, 0600)) {
        if (!fd_) throw std::runtime_error("cannot lock device settings");
        while (::flock(fd_.get(), LOCK_EX) != 0)
            if (errno != EINTR) throw std::runtime_error("cannot lock device settings");
    }

private:
    FileDescriptor fd_;
};

// Writes the whole text to a new file beside `file`, then renames it over:
// readers never see a half-written file.
void replace(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file.string() + ".new";
    // Whatever a crash or someone else left there is replaced, not opened.
    ::unlink(temporary.c_str());
    FileDescriptor fd = openRegularFile(temporary, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (!fd || !writeAll(fd.get(), text)) {
        if (fd) ::unlink(temporary.c_str());
        throw std::runtime_error("cannot write device settings");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

std::optional<std::string> setting(std::string_view key) {
    std::filesystem::path file = settingsFile();
    if (file.empty()) return std::nullopt;
    for (auto& [name, value] : readEntries(file))
        if (name == key) return std::move(value);
    return std::nullopt;
}

void setSetting(std::string_view key, std::string_view value) {
    if (key.find_first_of("=\n\r") != std::string_view::npos || value.find_first_of("\n\r") != std::string_view::npos)
        throw std::invalid_argument("device setting with a line break or '=' in its key");
    std::filesystem::path file = settingsFile();
    if (file.empty()) throw std::runtime_error("device setting without a device root");
    std::filesystem::create_directories(file.parent_path());

    SettingsLock lock(file);
    Entries entries = readEntries(file);
    bool replaced = false;
    for (auto& [name, current] : entries) {
        if (name != key) continue;
        current = value;
        replaced = true;
    }
    if (!replaced) entries.emplace_back(key, value);

    std::string text;
    for (const auto& [name, current] : entries) text += name + '=' + current + '\n';
    replace(file, text);
}

}  // namespace device

#include <device/device_root.h>
#include <device/settings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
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
    std::string text;
    // Only a regular file is read: a pipe planted there would block.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return entries;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return entries;
    }
    char buffer[4096];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    for (std::string_view rest = text; !rest.empty();) {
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
// setting at once do not lose each other's change.
class SettingsLock {
public:
    explicit SettingsLock(const std::filesystem::path& file)
        : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~SettingsLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    int fd_;
};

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

    std::ostringstream text;
    for (const auto& [name, current] : entries) text << name << '=' << current << '\n';
    // Readers never see a half-written file: write aside, then rename over.
    std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        if (!out.flush()) throw std::runtime_error("cannot write device settings");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace device

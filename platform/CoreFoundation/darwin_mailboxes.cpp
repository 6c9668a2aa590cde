#include <CoreFoundation/darwin_mailboxes.h>

#include <device/device_root.h>
#include <dispatch/main_loop.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace CoreFoundation {

namespace {

// An open file, locked for as long as the object lives: a writer's line
// and a reader's emptying never cross.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~LockedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

std::optional<int> processIdOf(const std::filesystem::path& mailbox) {
    std::string name = mailbox.filename().string();
    int pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool isRunning(int pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::filesystem::path darwinMailboxFolder(const std::filesystem::path& deviceRoot) {
    return deviceRoot / ".device" / "darwin-notifications";
}

DarwinMailboxes::DarwinMailboxes() : processId_(::getpid()) {
    std::filesystem::path root = device::root();
    if (!root.empty()) {
        folder_ = darwinMailboxFolder(root);
        own_ = folder_ / std::to_string(processId_);
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        LockedFile created(own_, O_WRONLY | O_CREAT);
    }
    inputSource_ = dispatch::addInputSource([this] { receive(); });
}

DarwinMailboxes::~DarwinMailboxes() {
    dispatch::removeInputSource(inputSource_);
    // A forked child inherits this object but not the mailbox.
    if (!own_.empty() && ::getpid() == processId_) {
        std::error_code ignored;
        std::filesystem::remove(own_, ignored);
    }
}

void DarwinMailboxes::deliverToOtherProcesses(std::string_view name) {
    if (folder_.empty() || name.find('\n') != std::string_view::npos) return;
    std::string line(name);
    line += '\n';
    int self = ::getpid();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::optional<int> pid = processIdOf(entry.path());
        if (!pid || *pid == self) continue;
        if (!isRunning(*pid)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
            continue;
        }
        LockedFile mailbox(entry.path(), O_WRONLY | O_APPEND);
        if (mailbox.fd() < 0) continue;
        ssize_t written = ::write(mailbox.fd(), line.data(), line.size());
        (void)written;  // a post is not waited on, on the phone either
    }
}

void DarwinMailboxes::receive() {
    // A forked child has no mailbox of its own until it opens one.
    if (own_.empty() || ::getpid() != processId_) return;
    std::string text;
    {
        LockedFile mailbox(own_, O_RDWR);
        if (mailbox.fd() < 0) return;
        char buffer[4096];
        for (ssize_t n; (n = ::read(mailbox.fd(), buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        if (text.empty()) return;
        if (::ftruncate(mailbox.fd(), 0) != 0) return;
    }
    // Delivered after the mailbox is free again: observers may post too.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        deliverDarwinNotificationFromOtherProcess(std::string_view(text).substr(start, end - start));
}

}  // namespace CoreFoundation

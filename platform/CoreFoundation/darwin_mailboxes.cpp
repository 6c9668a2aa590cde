#include <CoreFoundation/darwin_mailboxes.h>

#include <device/device_root.h>
#include <dispatch/main_loop.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace CoreFoundation {

namespace {

// Every process of the device posts into the others' mailboxes, whoever
// runs it: the folder takes anyone's mailbox but only its owner removes it,
// as the phone's /tmp does, and a mailbox takes anyone's posts but only its
// owner reads them.
constexpr mode_t folderMode = 01777;
constexpr mode_t mailboxMode = 0622;

// An open mailbox, locked for as long as the object lives: a writer's line
// and a reader's emptying never cross. Anyone may put a file in the folder,
// so only a regular file is taken, never through a symlink, and a named
// pipe can't make the open wait.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& path, int flags, mode_t mode = 0)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode)) {
        struct stat status {};
        if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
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
        std::filesystem::path deviceFolder = folder_.parent_path();
        std::filesystem::create_directories(root, ignored);
        if (std::filesystem::create_directory(deviceFolder, ignored)) ::chmod(deviceFolder.c_str(), 0755);
        if (std::filesystem::create_directory(folder_, ignored)) ::chmod(folder_.c_str(), folderMode);
        // A file of this name is a dead process's, or was put there by
        // someone else: this process's mailbox is one it makes itself.
        std::filesystem::remove(own_, ignored);
        LockedFile created(own_, O_WRONLY | O_CREAT | O_EXCL, mailboxMode);
        if (created.fd() < 0 || ::fchmod(created.fd(), mailboxMode) != 0) own_.clear();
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

#include <CoreFoundation/darwin_mailboxes.h>
#include <CoreFoundation/mailbox_name.h>

#include <device/device_root.h>
#include <device/system_log.h>
#include <dispatch/main_loop.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CoreFoundation {

namespace {

// Every process of the device posts into the others' mailboxes, whoever
// runs it: the folder takes anyone's mailbox but only its owner removes it,
// as the phone's /tmp does, and a mailbox takes anyone's posts but only its
// owner reads them.
constexpr mode_t folderMode = 01777;
constexpr mode_t mailboxMode = 0622;

// The mailboxes this process has open. The notify center that holds them
// lives as long as the process, so those still open when it exits are
// removed then.
struct OpenMailboxes {
    std::mutex mutex;
    std::vector<std::pair<int, std::filesystem::path>> mailboxes;  // with the process that opened each
};

void removeMailboxesOnExit();

OpenMailboxes& openMailboxes() {
    static OpenMailboxes* const open = [] {
        std::atexit(removeMailboxesOnExit);
        return new OpenMailboxes;
    }();
    return *open;
}

void keepUntilExit(const std::filesystem::path& mailbox) {
    OpenMailboxes& open = openMailboxes();
    std::lock_guard lock(open.mutex);
    open.mailboxes.emplace_back(::getpid(), mailbox);
}

void removeMailbox(const std::filesystem::path& mailbox) {
    OpenMailboxes& open = openMailboxes();
    std::lock_guard lock(open.mutex);
    ::unlink(mailbox.c_str());
    std::erase_if(open.mailboxes, [&](const auto& entry) { return entry.second == mailbox; });
}

// A forked process exits with its parent's list, but not its mailboxes.
void removeMailboxesOnExit() {
    OpenMailboxes& open = openMailboxes();
    std::lock_guard lock(open.mutex);
    for (const auto& [processId, mailbox] : open.mailboxes)
        if (processId == ::getpid()) ::unlink(mailbox.c_str());
}

// Delivers each record of `records`: names between line breaks.
void deliver(std::string_view records) {
    while (!records.empty()) {
        size_t end = std::min(records.find('\n'), records.size());
        if (end > 0) deliverDarwinNotificationFromOtherProcess(records.substr(0, end));
        records.remove_prefix(std::min(end + 1, records.size()));
    }
}

}  // namespace

std::filesystem::path darwinMailboxFolder(const std::filesystem::path& deviceRoot) {
    return deviceRoot / ".device" / "darwin-notifications";
}

DarwinMailboxes::DarwinMailboxes() : processId_(::getpid()) {
    std::filesystem::path root = device::root();
    if (!root.empty()) {
        folder_ = darwinMailboxFolder(root);
        std::error_code ignored;
        std::filesystem::path deviceFolder = folder_.parent_path();
        std::filesystem::create_directories(root, ignored);
        if (std::filesystem::create_directory(deviceFolder, ignored)) ::chmod(deviceFolder.c_str(), 0755);
        if (std::filesystem::create_directory(folder_, ignored)) ::chmod(folder_.c_str(), folderMode);
        std::filesystem::path own = folder_ / MailboxName::forThisProcess().text();
        mailbox_ = device::openRegularFile(own, O_RDWR | O_CREAT | O_EXCL, mailboxMode);
        if (mailbox_ && ::fchmod(mailbox_.get(), mailboxMode) == 0) {
            own_ = std::move(own);
            keepUntilExit(own_);
        } else if (mailbox_) {
            ::unlink(own.c_str());
            mailbox_ = {};
        }
    }
    inputSource_ = dispatch::addInputSource([this] { receive(); });
}

DarwinMailboxes::~DarwinMailboxes() {
    dispatch::removeInputSource(inputSource_);
    // A forked process holds its parent's object, but not its mailbox.
    if (!own_.empty() && ::getpid() == processId_) removeMailbox(own_);
}

void DarwinMailboxes::deliverToOtherProcesses(std::string_view name) {
    if (folder_.empty() || name.find('\n') != std::string_view::npos) return;
    // With a line break before it as well, so that bytes someone else wrote
    // without one can't run into the name.
    std::string record = '\n' + std::string(name) + '\n';
    bool ownIsHere = !own_.empty() && ::getpid() == processId_;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (ownIsHere && entry.path() == own_) continue;
        std::optional<MailboxName> mailbox = MailboxName::parse(entry.path().filename().native());
        if (!mailbox) continue;
        if (mailbox->processHasEnded()) {
            ::unlink(entry.path().c_str());  // the folder lets only the owner or root
            continue;
        }
        device::FileDescriptor fd = device::openRegularFile(entry.path(), O_WRONLY | O_APPEND);
        if (!fd) continue;
        ssize_t written = ::write(fd.get(), record.data(), record.size());
        (void)written;  // a post is not waited on, on the phone either
    }
}

void DarwinMailboxes::receive() {
    // A forked process has no mailbox of its own until it opens one.
    if (!mailbox_ || ::getpid() != processId_) return;
    struct stat status {};
    if (::fstat(mailbox_.get(), &status) != 0) return;
    off_t end = status.st_size;
    if (end < readUpTo_) readUpTo_ = 0;  // someone else cut it short: what is left came since
    if (end == readUpTo_) return;
    off_t from = std::max(readUpTo_, end - static_cast<off_t>(turnLimit));
    off_t dropped = from - readUpTo_;
    std::optional<std::string> text;
    if (::lseek(mailbox_.get(), from, SEEK_SET) == from) text = device::readAll(mailbox_.get(), size_t(end - from));
    if (!text) return;

    // A record still being written waits for the next turn; bytes with no
    // line break at all in a full turn are someone else's, and go.
    size_t lastBreak = text->rfind('\n');
    size_t used = lastBreak != std::string::npos ? lastBreak + 1 : dropped > 0 ? text->size() : 0;
    if (used == 0) return;
    readUpTo_ = from + static_cast<off_t>(used);
    // What is read takes no more room on the disk.
    ::fallocate(mailbox_.get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, readUpTo_);

    std::string_view records(text->data(), used);
    if (dropped > 0) {
        // The first record taken may be the end of one cut in two.
        records.remove_prefix(std::min(records.find('\n'), records.size()));
        device::appendToSystemLog("dropped " + std::to_string(dropped) +
                                  " bytes of Darwin notifications: more came than one turn takes");
    }
    deliver(records);
}

}  // namespace CoreFoundation

#include <CoreFoundation/CFNotificationCenter.h>
#include <CoreFoundation/darwin_mailboxes.h>

#include <Foundation/NSString.h>

#include <device/system_log.h>
#include <device/temporary_root.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

#include <outside_folder.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int heard = 0;

void count(CFNotificationCenterRef, void*, CFStringRef, const void*, CFDictionaryRef) {
    ++heard;
}

void observe(CFStringRef name) {
    CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), nullptr, &count, name, nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
}

void post(CFStringRef name) {
    CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(), name, nullptr, nullptr, true);
}

// A process opens a mailbox on the device it starts on; a test that makes a
// device root of its own, or a forked process, opens one there again.
void openOwnMailbox() {
    CoreFoundation::setDarwinTransport(std::make_unique<CoreFoundation::DarwinMailboxes>());
}

// The mailbox of the process `pid` in a device's folder; empty when it has
// none.
fs::path mailboxOf(const fs::path& root, pid_t pid) {
    std::string id = std::to_string(pid);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(CoreFoundation::darwinMailboxFolder(root), error)) {
        std::string name = entry.path().filename().string();
        if (name == id || name.starts_with(id + ".")) return entry.path();
    }
    return {};
}

// The phone's "/" is open to every user, whatever mask the test runs with.
void openToEveryUser(const device::TemporaryRoot& root) {
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
}

// Whether this machine can start a process as another user (as root only).
bool canActAsAnotherUser() {
    return ::geteuid() == 0 && ::getpwnam("nobody");
}

bool becomeUser(uid_t user, gid_t group) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

// Turns this process into one of this machine's user "nobody": anyone else.
bool becomeAnotherUser() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && becomeUser(nobody->pw_uid, nobody->pw_gid);
}

// Turns this process into one of the phone's user "mobile", as which the
// apps run.
bool becomeMobile() {
    constexpr uid_t mobile = 501;
    return becomeUser(mobile, mobile);
}

// Another process of the device: `body` runs in a fork, and what it
// answers is its exit status. Either side can wait for the other's signal;
// nothing waits on time.
class OtherProcess {
public:
    explicit OtherProcess(std::function<int(OtherProcess&)> body) {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            inChild_ = true;
            ::_exit(body(*this));
        }
    }
    ~OtherProcess() {
        if (!waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) ::close(fd);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    pid_t pid() const { return pid_; }

    void signal() {
        char byte = 1;
        if (::write(inChild_ ? toParent_[1] : toChild_[1], &byte, 1) != 1) std::abort();
    }
    // False when the other side ended without signalling.
    bool await() {
        char byte = 0;
        return ::read(inChild_ ? toChild_[0] : toParent_[0], &byte, 1) == 1;
    }

    // Waits for the process to end; true when it ended with status 0.
    bool succeeded() {
        if (inChild_) std::abort();
        int status = 0;
        waited_ = ::waitpid(pid_, &status, 0) == pid_;
        return waited_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Kills the process and returns once it has ended, before anyone has
    // waited for it.
    void kill() {
        ::kill(pid_, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }

private:
    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool inChild_ = false;
    bool waited_ = false;
};

// Opens its own mailbox, observes `name`, says it is ready, and once told
// to, answers whether one turn of its loop brought `name` exactly once.
int hearOnce(OtherProcess& self, CFStringRef name) {
    openOwnMailbox();
    observe(name);
    self.signal();
    if (!self.await()) return 2;
    dispatch::runUntilIdle();
    return heard == 1 ? 0 : 1;
}

// Two processes of one device, each observing what the other posts.
TEST(DarwinMailboxes, APostReachesAnotherProcessAtItsNextTurn) {
    device::TemporaryRoot root;
    observe(CFSTR("com.example/pong"));

    OtherProcess child([](OtherProcess& self) {
        // A forked process shares its parent's center until it opens a
        // mailbox of its own; the parent's stays the parent's.
        int answer = hearOnce(self, CFSTR("com.example/ping"));
        post(CFSTR("com.example/pong"));
        return answer;
    });
    ASSERT_TRUE(child.await());
    post(CFSTR("com.example/ping"));
    child.signal();
    EXPECT_TRUE(child.succeeded()) << "the child did not hear the ping once";

    EXPECT_EQ(heard, 0);  // until this process's loop turns
    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);
}

// Observers in the posting process hear the post as it is made, and never
// again through the mailboxes.
TEST(DarwinMailboxes, AProcessHearsItsOwnPostOnce) {
    device::TemporaryRoot root;
    observe(CFSTR("com.example/ping"));
    OtherProcess listener([](OtherProcess& self) { return hearOnce(self, CFSTR("com.example/ping")); });
    ASSERT_TRUE(listener.await());

    post(CFSTR("com.example/ping"));
    EXPECT_EQ(heard, 1);
    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);
    listener.signal();
    EXPECT_TRUE(listener.succeeded()) << "the other process did not hear the post once";
}

// On the phone the system shell runs as root and the Settings app as
// mobile: a post from a process of another user reaches the others,
// whatever file mode mask the first process had.
TEST(DarwinMailboxes, APostFromAProcessOfAnotherUserArrives) {
    if (!canActAsAnotherUser()) GTEST_SKIP() << "only root can start a process as another user here";
    ::umask(077);
    device::TemporaryRoot root;
    openToEveryUser(root);
    observe(CFSTR("com.example/ping"));  // the process's mailbox opens with its center

    OtherProcess other([&](OtherProcess&) {
        bool switched = becomeAnotherUser();
        openOwnMailbox();
        bool ownMailbox = !mailboxOf(root.path(), ::getpid()).empty();
        post(CFSTR("com.example/ping"));
        return switched && ownMailbox ? 0 : 1;
    });
    EXPECT_TRUE(other.succeeded()) << "the other user's process has no mailbox";
    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);
}

// Another user may put anything in the shared folder, at any name it can
// think of, before a process starts: the process still opens a mailbox and
// hears what is posted.
TEST(DarwinMailboxes, NothingPlantedInTheFolderKeepsAProcessFromHearing) {
    if (!canActAsAnotherUser()) GTEST_SKIP() << "only root can start a process as another user here";
    using Plant = std::function<bool(const fs::path& at)>;
    const struct {
        const char* what;
        Plant plant;
    } cases[] = {
        {"a file", [](const fs::path& at) { return std::ofstream(at).good(); }},
        {"a named pipe", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }},
        {"a symlink", [](const fs::path& at) { return ::symlink("/nowhere", at.c_str()) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device::TemporaryRoot root;
        openToEveryUser(root);
        openOwnMailbox();

        OtherProcess listener([](OtherProcess& self) {
            if (!becomeMobile()) return 3;
            if (!self.await()) return 2;  // until the planting is done
            return hearOnce(self, CFSTR("com.example/ping"));
        });
        fs::path folder = CoreFoundation::darwinMailboxFolder(root.path());
        OtherProcess planter([&](OtherProcess&) {
            std::string id = std::to_string(listener.pid());
            bool planted = becomeAnotherUser();
            for (std::string name : {id, id + ".0", id + ".0.0"}) planted = c.plant(folder / name) && planted;
            return planted ? 0 : 1;
        });
        ASSERT_TRUE(planter.succeeded());

        listener.signal();
        ASSERT_TRUE(listener.await());
        post(CFSTR("com.example/ping"));
        listener.signal();
        EXPECT_TRUE(listener.succeeded()) << "the process did not hear the post";
    }
}

// A post writes into regular files of one name only: never through a
// symlink or a hard link put in the folder beside a process's mailbox
// under a name like its own, and never into a named pipe.
TEST(DarwinMailboxes, APostNeverGoesThroughALinkOrPipeInTheFolder) {
    testing_support::OutsideFolder outside;
    std::ofstream(outside.path() / "kept") << "kept\n";
    std::ofstream(outside.path() / "linked") << "linked\n";
    device::TemporaryRoot root;
    CFNotificationCenterGetDarwinNotifyCenter();
    OtherProcess listener([](OtherProcess& self) { return hearOnce(self, CFSTR("com.example/ping")); });
    ASSERT_TRUE(listener.await());

    // Names of the listener's process id and start, as its own mailbox
    // has, with another ending.
    fs::path mailbox = mailboxOf(root.path(), listener.pid());
    ASSERT_FALSE(mailbox.empty());
    std::string alike = mailbox.string();
    alike.erase(alike.rfind('.') + 1);
    fs::create_symlink(outside.path() / "kept", alike + "a1");
    fs::create_symlink(outside.path() / "made", alike + "a2");
    fs::create_hard_link(outside.path() / "linked", alike + "a3");
    ASSERT_EQ(::mkfifo((alike + "a4").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((alike + "a5").c_str(), 0666), 0);
    int reader = ::open((alike + "a5").c_str(), O_RDONLY | O_NONBLOCK);  // someone reads this one
    ASSERT_GE(reader, 0);
    std::string before = outside.listing();

    post(CFSTR("com.example/ping"));
    listener.signal();
    EXPECT_TRUE(listener.succeeded()) << "the listener did not hear the post once";
    EXPECT_EQ(outside.listing(), before);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// Another user may append to a process's mailbox as much as they like:
// a turn of the process's loop takes what one turn may hold, at once, and
// says in the system log what it dropped. What is posted last still
// arrives, and what was read takes no room on the disk.
TEST(DarwinMailboxes, AFloodedMailboxCostsItsReaderLittle) {
    device::TemporaryRoot root;
    openToEveryUser(root);
    observe(CFSTR("com.example/ping"));  // the process's mailbox opens with its center
    pid_t reader = ::getpid();

    // As root the flood comes from another user; otherwise from this one.
    OtherProcess flooder([&](OtherProcess&) {
        if (::geteuid() == 0 && !becomeAnotherUser()) return 1;
        openOwnMailbox();
        int fd = ::open(mailboxOf(root.path(), reader).c_str(), O_WRONLY | O_APPEND);
        if (fd < 0) return 1;
        // 8 MB written, then 256 MB appended sparsely, which costs no disk.
        std::string written(1 << 20, 'x');
        for (int i = 0; i < 8; ++i)
            if (::write(fd, written.data(), written.size()) != ssize_t(written.size())) return 1;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || ::ftruncate(fd, status.st_size + (off_t{256} << 20)) != 0) return 1;
        ::close(fd);
        post(CFSTR("com.example/ping"));
        return 0;
    });
    ASSERT_TRUE(flooder.succeeded());

    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    auto start = std::chrono::steady_clock::now();
    dispatch::runUntilIdle();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);

    EXPECT_LT(seconds, 0.5);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "kilobytes more at the peak";
    EXPECT_EQ(heard, 1);
    struct stat mailbox {};
    ASSERT_EQ(::stat(mailboxOf(root.path(), reader).c_str(), &mailbox), 0);
    EXPECT_LT(mailbox.st_blocks * 512, 1 << 20) << "bytes of disk still taken by what was read";
    std::vector<std::string> log = device::systemLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(std::regex_search(log[0], std::regex(": dropped [0-9]+ bytes of Darwin notifications"))) << log[0];
}

int heardPieces = 0;

void countPiece(CFNotificationCenterRef, void*, CFStringRef, const void*, CFDictionaryRef) {
    ++heardPieces;
}

// More posts than one turn takes: the newest arrive whole, never a piece of
// one cut in two.
TEST(DarwinMailboxes, ABurstBeyondWhatATurnTakesDeliversTheNewestWhole) {
    device::TemporaryRoot root;
    const std::string name = "com.example/ping";
    observe(NSStringFromStd(name));
    for (size_t start = 1; start < name.size(); ++start)
        CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), nullptr, &countPiece,
                                        NSStringFromStd(name.substr(start)), nullptr,
                                        CFNotificationSuspensionBehaviorDeliverImmediately);
    const size_t perTurn = CoreFoundation::DarwinMailboxes::turnLimit / (name.size() + 2);  // with its line breaks
    OtherProcess poster([&](OtherProcess&) {
        openOwnMailbox();
        for (size_t i = 0; i < 2 * perTurn; ++i) post(NSStringFromStd(name));
        return 0;
    });
    ASSERT_TRUE(poster.succeeded());

    dispatch::runUntilIdle();
    EXPECT_GE(size_t(heard), perTurn - 1);
    EXPECT_LE(size_t(heard), perTurn);
    EXPECT_EQ(heardPieces, 0);
    EXPECT_EQ(device::systemLogLines().size(), 1u);
}

// Another process holding a lock on a mailbox, or on all of them, makes
// neither the posts nor the turns of anyone wait.
TEST(DarwinMailboxes, ALockHeldOnAMailboxHoldsNobodyUp) {
    device::TemporaryRoot root;
    openToEveryUser(root);
    observe(CFSTR("com.example/pong"));
    OtherProcess listener([](OtherProcess& self) {
        int answer = hearOnce(self, CFSTR("com.example/ping"));
        post(CFSTR("com.example/pong"));
        return answer;
    });
    ASSERT_TRUE(listener.await());

    fs::path folder = CoreFoundation::darwinMailboxFolder(root.path());
    OtherProcess holder([&](OtherProcess& self) {
        if (::geteuid() == 0 && !becomeAnotherUser()) return 1;
        std::vector<int> held;
        for (const auto& entry : fs::directory_iterator(folder)) {
            int fd = ::open(entry.path().c_str(), O_WRONLY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 1;
            held.push_back(fd);
        }
        self.signal();
        self.await();
        return 0;
    });
    ASSERT_TRUE(holder.await());

    post(CFSTR("com.example/ping"));
    listener.signal();
    EXPECT_TRUE(listener.succeeded()) << "the listener did not hear the post once";
    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);
    holder.signal();
    EXPECT_TRUE(holder.succeeded());
}

// A process that exits takes its mailbox with it; one that is killed
// (whether or not its parent has yet waited for it), or whose process id
// now belongs to a later process, leaves one behind until the next post
// finds it dead.
TEST(DarwinMailboxes, MailboxesOfEndedProcessesAreRemoved) {
    device::TemporaryRoot root;
    CFNotificationCenterGetDarwinNotifyCenter();
    auto withMailbox = [](OtherProcess& self) {
        openOwnMailbox();
        self.signal();
        self.await();
        std::exit(0);  // as an app ends, with its exit handlers
        return 0;
    };

    OtherProcess exiting(withMailbox);
    ASSERT_TRUE(exiting.await());
    ASSERT_FALSE(mailboxOf(root.path(), exiting.pid()).empty());
    exiting.signal();
    ASSERT_TRUE(exiting.succeeded());
    EXPECT_TRUE(mailboxOf(root.path(), exiting.pid()).empty()) << "left by a process that exited";

    OtherProcess killed(withMailbox);
    ASSERT_TRUE(killed.await());
    killed.kill();
    OtherProcess running(withMailbox);
    ASSERT_TRUE(running.await());
    // What an earlier process of the same id as `running` would have left.
    std::string mailbox = mailboxOf(root.path(), running.pid()).filename().string();
    size_t start = mailbox.find('.') + 1;
    size_t end = mailbox.find('.', start);
    std::string earlier = mailbox.substr(0, start) +
                          std::to_string(std::stoull(mailbox.substr(start, end - start)) - 1) + mailbox.substr(end);
    fs::path folder = CoreFoundation::darwinMailboxFolder(root.path());
    std::ofstream(folder / earlier).put('\n');
    ASSERT_FALSE(mailboxOf(root.path(), killed.pid()).empty());

    post(CFSTR("com.example/ping"));
    EXPECT_TRUE(mailboxOf(root.path(), killed.pid()).empty()) << "left by a process that was killed";
    EXPECT_FALSE(fs::exists(folder / earlier)) << "left by an earlier process of a reused id";
    EXPECT_TRUE(fs::exists(folder / mailbox)) << "the running process's own";
    running.signal();
    EXPECT_TRUE(running.succeeded());
}

}  // namespace

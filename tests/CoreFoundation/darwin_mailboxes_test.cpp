#include <CoreFoundation/CFNotificationCenter.h>
#include <CoreFoundation/darwin_mailboxes.h>

#include <device/temporary_root.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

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

void send(int fd) {
    char byte = 1;
    ASSERT_EQ(::write(fd, &byte, 1), 1);
}

void await(int fd) {
    char byte = 0;
    ASSERT_EQ(::read(fd, &byte, 1), 1);
}

// Two processes of one device, each observing what the other posts. The
// pipes only say when the other side is ready; nothing waits on time.
TEST(DarwinMailboxes, APostReachesAnotherProcessAtItsNextTurn) {
    device::TemporaryRoot root;
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);

    observe(CFSTR("com.example/pong"));

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A forked process shares its parent's center until it opens a
        // mailbox of its own; the parent's stays the parent's.
        CoreFoundation::setDarwinTransport(std::make_unique<CoreFoundation::DarwinMailboxes>());
        observe(CFSTR("com.example/ping"));
        send(toParent[1]);
        await(toChild[0]);
        int before = heard;
        dispatch::runUntilIdle();
        bool heardPingOnce = before == 0 && heard == 1;
        post(CFSTR("com.example/pong"));
        ::_exit(heardPingOnce ? 0 : 1);
    }

    await(toParent[0]);
    post(CFSTR("com.example/ping"));
    send(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not hear the ping once";

    EXPECT_EQ(heard, 0);  // until this process's loop turns
    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);

    // The child's mailbox outlived it; the next post clears it away.
    auto childMailbox = CoreFoundation::darwinMailboxFolder(root.path()) / std::to_string(child);
    EXPECT_TRUE(std::filesystem::exists(childMailbox));
    post(CFSTR("com.example/ping"));
    EXPECT_FALSE(std::filesystem::exists(childMailbox));
}

// On the phone the system shell runs as root and the Settings app as
// mobile: a post from a process of another user reaches the others,
// whatever file mode mask the first process had.
TEST(DarwinMailboxes, APostFromAProcessOfAnotherUserArrives) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process as another user here";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no unprivileged user on this machine";

    ::umask(077);
    device::TemporaryRoot root;
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);  // the phone's "/" is open to every user
    observe(CFSTR("com.example/ping"));  // the process's mailbox opens with its center

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool switched = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
        CoreFoundation::setDarwinTransport(std::make_unique<CoreFoundation::DarwinMailboxes>());
        bool ownMailbox =
            std::filesystem::exists(CoreFoundation::darwinMailboxFolder(root.path()) / std::to_string(::getpid()));
        post(CFSTR("com.example/ping"));
        ::_exit(switched && ownMailbox ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's process has no mailbox";

    dispatch::runUntilIdle();
    EXPECT_EQ(heard, 1);
}

}  // namespace

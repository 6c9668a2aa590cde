// The settings file shared by processes that don't wait for each other: the
// shell and the Clock storing alarms, the Settings app writing the flags,
// a writer that is killed or stopped in the middle.
#include "planted_stalls.h"
#include "shell_fixture.h"
#include "store_fixture.h"

#include <Preferences/PSListController.h>
#include <Preferences/PSSpecifier.h>
#include <device/device_root.h>
#include <device/system_log.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <pwd.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace testing_support {
namespace {

const std::string temporaryPrefix = ".net.quillfen.Morrowbell2.plist.";

std::filesystem::path lockFile() {
    return device::resolve(std::string(settingsPath) + ".lock");
}

// What killed writers left beside the settings file.
int leftovers() {
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(device::resolve(settingsPath).parent_path()))
        count += file.path().filename().string().starts_with(temporaryPrefix);
    return count;
}

// Waits for the next inotify event of the watch, optionally one whose name
// starts with `prefix`.
void awaitEvent(int inotify, const std::string& prefix = "") {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t length = read(inotify, buffer, sizeof buffer);
        if (length <= 0) _exit(3);
        for (char* p = buffer; p < buffer + length;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if (prefix.empty() || (event->len && std::string(event->name).starts_with(prefix))) return;
            p += sizeof(inotify_event) + event->len;
        }
    }
}

void expectExited(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

using ConcurrentRinging = ShellTest;

// The Clock app stores the user's record while the alarm fires in the shell:
// the shell's default record must not replace it.
TEST_F(ConcurrentRinging, ADefaultRecordNeverReplacesTheOneStoredMeanwhile) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t clock = fork();
    ASSERT_GE(clock, 0);
    if (clock == 0) {
        // The Clock app in the middle of its store: the lock held, the
        // user's record about to be written.
        int lock = open(lockFile().c_str(), O_RDWR | O_CREAT, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) _exit(1);
        int inotify = inotify_init1(IN_CLOEXEC);
        if (inotify < 0 || inotify_add_watch(inotify, lockFile().c_str(), IN_OPEN) < 0) _exit(2);
        (void)!write(ready[1], "x", 1);
        awaitEvent(inotify);  // the shell has come to the lock
        writeSettingsFile(NSDictionaryWithEntries({{"Alarms"_ns, NSArrayWithObjects({entry("A1", 0.4).get()}).get()}}));
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ring("A1");
    expectExited(clock);
    EXPECT_FLOAT_EQ(shell.playerVolume(), 0.4f);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    auto stored = objc::adopt(phone.symbol<id(id)>("MorrowbellGetAlarm")("A1"_ns));
    EXPECT_FLOAT_EQ(msg<float>(stored, "volume"_sel), 0.4f);
}

using SharedSettingsFile = StoreTest;

// A switch of the settings pages flipped while the shell stores alarms.
TEST_F(SharedSettingsFile, FlagsWrittenByTheSettingsAppAndAlarmsStoredMeanwhileAllSurvive) {
    constexpr int alarmCount = 500;
    constexpr int flagWrites = 100;
    ASSERT_TRUE(objc_getClass("PSListController"));
    pid_t store = fork();
    ASSERT_GE(store, 0);
    if (store == 0) {
        objc::AutoreleasePool pool;
        for (int i = 0; i < alarmCount; ++i) setAlarm(record("A" + std::to_string(i), 0.5f));
        _exit(0);
    }
    pid_t settingsApp = fork();
    ASSERT_GE(settingsApp, 0);
    if (settingsApp == 0) {
        objc::AutoreleasePool pool;
        auto page = objc::adopt(msg(msg(objc_getClass("PSListController"), "alloc"_sel), "init"_sel));
        auto specifier = objc::adopt(msg(objc_getClass("PSSpecifier"), "new"_sel));
        msg<void>(specifier, "setTarget:"_sel, page.get());
        msg<void>(specifier, "setProperty:forKey:"_sel, "net.quillfen.Morrowbell2"_ns, "defaults"_ns);
        msg<void>(specifier, "setProperty:forKey:"_sel, "togglealarms"_ns, "key"_ns);
        for (int i = 0; i < flagWrites; ++i)
            msg<void>(specifier, "performSetterWithValue:"_sel, NSNumberWithBool(i % 2 == 1).get());
        _exit(0);
    }
    expectExited(store);
    expectExited(settingsApp);
    EXPECT_EQ(storedIds().size(), size_t{alarmCount});
    EXPECT_TRUE(msg<BOOL>(getPref("togglealarms"_ns), "boolValue"_sel));
}

TEST_F(SharedSettingsFile, KilledWritersLeaveNoTemporaryFilesAndNeverATornFile) {
    setAlarm(record("first", 0.5f));
    int inotify = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify, 0);
    ASSERT_GE(inotify_add_watch(inotify, device::resolve(settingsPath).parent_path().c_str(), IN_CREATE), 0);
    // Whether a kill lands before the rename is up to the scheduler; the
    // stall points below make sure of a writer killed in its replacement.
    for (int round = 0; round < 20; ++round) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int i = 0;; ++i) {
                objc::AutoreleasePool pool;
                setAlarm(record("R" + std::to_string(round) + "-" + std::to_string(i % 10), 0.5f));
            }
        }
        awaitEvent(inotify, temporaryPrefix);  // killed in the middle of a write
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        auto settings = settingsFile();
        ASSERT_TRUE(NSIsDictionary(settings)) << "round " << round;
        EXPECT_EQ(storedIds().front(), "first");
    }
    close(inotify);
    setAlarm(record("last", 0.5f));
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(storedIds().back(), "last");
}

// An app suspended in the middle of its store keeps the lock: the store
// waits about a second, then goes on without it and says so.
TEST_F(SharedSettingsFile, AWriterStoppedHoldingTheLockDelaysTheStoreOnlyBriefly) {
    pid_t stopped = fork();
    ASSERT_GE(stopped, 0);
    if (stopped == 0) {
        int lock = open(lockFile().c_str(), O_RDWR | O_CREAT, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) _exit(1);
        raise(SIGSTOP);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));

    auto started = std::chrono::steady_clock::now();
    setAlarm(record("A1", 0.6f));
    auto waited = std::chrono::steady_clock::now() - started;
    kill(stopped, SIGKILL);
    waitpid(stopped, nullptr, 0);

    EXPECT_FLOAT_EQ(msg<float>(getAlarm("A1"), "volume"_sel), 0.6f);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_EQ(
        device::systemLogLines(),
        std::vector<std::string>{
            "SpringBoard: \e[1;35m[Morrowbell2] Settings file still locked after 1 s, going on without the lock\e[0m"});
}

// Starts a process of the phone that runs `body` and exits; 0 when it went well.
template <class Body>
pid_t spawn(Body body) {
    pid_t child = fork();
    if (child == 0) {
        objc::AutoreleasePool pool;
        body();
        _exit(0);
    }
    return child;
}

void expectStopped(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
}

std::set<std::string> storedIdSet() {
    std::vector<std::string> ids = storedIds();
    return {ids.begin(), ids.end()};
}

// A store stopped between writing its new file and putting it in place,
// for seconds, while two other processes store: they go on without the
// lock, and when it resumes it finds the file changed and merges again.
TEST_F(SharedSettingsFile, AWriterStoppedBeforeItsRenameClobbersNothing) {
    setAlarm(record("first", 0.5f));
    pid_t stalled = spawn([&] {
        stallAt(StallPoint::flushingReplacement);
        setAlarm(record("stalled", 0.5f));
    });
    expectStopped(stalled);
    std::vector<pid_t> others;
    for (const char* name : {"B", "C"})
        others.push_back(spawn([&, name] {
            for (int i = 1; i <= 3; ++i) setAlarm(record(name + std::to_string(i), 0.5f));
        }));
    for (pid_t other : others) expectExited(other);
    kill(stalled, SIGCONT);
    expectExited(stalled);
    EXPECT_EQ(storedIdSet(), (std::set<std::string>{"first", "stalled", "B1", "B2", "B3", "C1", "C2", "C3"}));
    EXPECT_EQ(storedIds().front(), "first");
}

// A writer stopped in the moment of its replacement, its new file named
// beside the settings file: a locked call that writes nothing, and a store
// that goes on without the lock and without the replacement's section,
// leave that file alone, and no one's entry is lost.
TEST_F(SharedSettingsFile, AStoppedWritersNewFileIsNeverTakenForALeftover) {
    setAlarm(record("first", 0.5f));
    pid_t stalled = spawn([&] {
        stallAt(StallPoint::replacing);
        setAlarm(record("stalled", 0.5f));
    });
    expectStopped(stalled);
    EXPECT_EQ(leftovers(), 1);
    removeAlarm("unknown");
    setAlarm(record("meanwhile", 0.5f));
    EXPECT_EQ(leftovers(), 1);
    kill(stalled, SIGCONT);
    expectExited(stalled);
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"first", "meanwhile", "stalled"}));
    EXPECT_EQ(leftovers(), 0);
}

// Killed in the moment of its replacement, a writer leaves its new file
// named; the next write finds and removes it.
TEST_F(SharedSettingsFile, AWriterKilledInItsReplacementLeavesNothingAfterTheNextWrite) {
    setAlarm(record("first", 0.5f));
    pid_t killed = spawn([&] {
        stallAt(StallPoint::replacing);
        setAlarm(record("killed", 0.5f));
    });
    expectStopped(killed);
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    EXPECT_EQ(leftovers(), 1);
    setAlarm(record("next", 0.5f));
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"first", "next"}));
}

// Entries removed while another process stores: every removal and every
// store holds.
TEST_F(SharedSettingsFile, RemovalsRacingStoresLoseNothing) {
    constexpr int count = 150;
    for (int i = 0; i < count; ++i) setAlarm(record("old" + std::to_string(i), 0.5f));
    pid_t storing = spawn([&] {
        for (int i = 0; i < count; ++i) setAlarm(record("new" + std::to_string(i), 0.5f));
    });
    pid_t removing = spawn([&] {
        for (int i = 0; i < count; ++i) removeAlarm("old" + std::to_string(i));
    });
    expectExited(storing);
    expectExited(removing);
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back("new" + std::to_string(i));
    EXPECT_EQ(storedIds(), expected);
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

int threads() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// A process that holds the lock and never lets go (stopped, or another
// program holding it shared): each store waits its second, goes on, says
// so, and leaves nothing behind; once the holder is gone the stores
// neither wait nor say anything.
TEST_F(SharedSettingsFile, AHeldLockLeavesNothingBehindAndNothingArrivesLate) {
    setAlarm(record("first", 0.5f));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = spawn([&] {
        int lock = open(lockFile().c_str(), O_RDONLY);
        if (lock < 0 || flock(lock, LOCK_SH) != 0) _exit(1);
        (void)!write(ready[1], "x", 1);
        pause();
    });
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    int descriptors = openDescriptors();
    int threadsBefore = threads();
    for (int i = 0; i < 3; ++i) setAlarm(record("held" + std::to_string(i), 0.5f));
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(threads(), threadsBefore);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    for (int i = 0; i < 3; ++i) setAlarm(record("free" + std::to_string(i), 0.5f));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"first", "held0", "held1", "held2", "free0", "free1", "free2"}));
    EXPECT_EQ(device::systemLogLines().size(), 3u);
}

// The lock file is the owner's alone: another user of the phone can neither
// open it nor plant a link that a store would follow.
TEST_F(SharedSettingsFile, TheLockFileIsTheOwnersAloneAndALinkThereIsNotFollowed) {
    setAlarm(record("first", 0.5f));
    struct stat status {};
    ASSERT_EQ(stat(lockFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    if (geteuid() == 0) {
        passwd* nobody = getpwnam("nobody");
        ASSERT_TRUE(nobody);
        pid_t other = spawn([&] {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
            _exit(open(lockFile().c_str(), O_RDONLY) < 0 ? 0 : 1);
        });
        expectExited(other);
    }
    std::filesystem::path outside = device::root().parent_path() / (device::root().filename().string() + "-outside");
    std::filesystem::remove(lockFile());
    std::filesystem::create_symlink(outside, lockFile());
    setAlarm(record("second", 0.5f));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace testing_support

// The settings file shared by processes that don't wait for each other: the
// shell and the Clock storing alarms, the Settings app writing the flags,
// a writer that is killed or stopped in the middle.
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

#include <filesystem>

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
    int mostLeft = 0;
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
        mostLeft = std::max(mostLeft, leftovers());
        auto settings = settingsFile();
        ASSERT_TRUE(NSIsDictionary(settings)) << "round " << round;
        EXPECT_EQ(storedIds().front(), "first");
    }
    close(inotify);
    EXPECT_GT(mostLeft, 0);  // the kills did land mid-write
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
    EXPECT_EQ(device::systemLogLines(),
              std::vector<std::string>{
                  "SpringBoard: \e[1;35m[Morrowbell2] Settings file still locked after 1 s, going on without the lock\e[0m"});
}

}  // namespace
}  // namespace testing_support

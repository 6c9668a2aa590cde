/*
 * Exercises the alarm store through StoreTest's helpers: setAlarm, removeAlarm and setPref write
 * the settings file, while getAlarm, getPref, storedIds and settingsFile read it back. The tests
 * cover creating the file, replacing an entry in place and appending new ones, and removing
 * entries in order. They also cover duplicate ids and the ringing alarm that MBAlarmCurrent loads,
 * reading the same content from XML, binary, UTF-16 XML and text, and files that can't be read or
 * hold odd entries. Further tests check write failures, which only log; concurrent processes; one
 * open of the file per write; and keeping the file's mode.
 */
#include "store_fixture.h"

#include <device/device_root.h>

#include <device/system_log.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace testing_support {
namespace {

using SettingsStore = StoreTest;

float storedVolume(const objc::Strong<objc_object>& alarm) {
    return msg<float>(alarm, "volume"_sel);
}

TEST_F(SettingsStore, TheFirstStoreCreatesAFileHoldingOnlyTheAlarms) {
    // No settings file exists yet, so the lookup gives nil.
    EXPECT_FALSE(getAlarm("A1"));
    setAlarm(record("A1", 0.3f));
    auto root = settingsFile();
    ASSERT_TRUE(NSIsDictionary(root));
    // A root count of 1 means the first store writes only the "Alarms" key and no other settings.
    EXPECT_EQ(msg<NSUInteger>(root, "count"_sel), 1u);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    EXPECT_EQ(storedVolume(getAlarm("A1")), 0.3f);
}

TEST_F(SettingsStore, StoringAgainReplacesInPlaceAndNewAlarmsGoLast) {
    writeSettingsFile(
        NSDictionaryWithEntries({{"enabled"_ns, NSNumberWithBool(false).get()},
                                 {"somethingElse"_ns, "kept"_ns},
                                 {"Alarms"_ns, NSArrayWithObjects({entry("A1", 0.5), entry("A2", 0.5)}).get()}}));
    setAlarm(record("A1", 0.3f));
    // Storing A1 twice keeps it at index 0, and the later volume wins.
    setAlarm(record("A1", 0.8f));
    setAlarm(record("a1", 0.1f));  // case counts: another alarm
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2", "a1"}));
    EXPECT_EQ(storedVolume(getAlarm("A1")), 0.8f);
    EXPECT_TRUE(NSStringEquals(getPref("somethingElse"_ns), "kept"));
    EXPECT_FALSE(msg<BOOL>(getPref("enabled"_ns), "boolValue"_sel));
}

TEST_F(SettingsStore, RemovingKeepsTheOrderOfTheRest) {
    setAlarm(record("A1", 0.1f));
    setAlarm(record("A2", 0.2f));
    setAlarm(record("A3", 0.3f));
    removeAlarm("A2");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A3"}));
    removeAlarm("A1");
    removeAlarm("A3");
    // After every alarm is removed, "Alarms" stays in the file as an empty array instead of being
    // dropped.
    auto settings = settingsFile();
    id alarms = msg(settings, "objectForKey:"_sel, "Alarms"_ns);
    ASSERT_TRUE(NSIsArray(alarms));
    EXPECT_EQ(msg<NSUInteger>(alarms, "count"_sel), 0u);
}

TEST_F(SettingsStore, RemovingAnUnknownAlarmDoesNotRewriteTheFile) {
    setAlarm(record("A1", 0.1f));
    auto path = device::resolve(settingsPath);
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    removeAlarm("A2");
    EXPECT_EQ(std::filesystem::last_write_time(path), old);
}

// Reads the raw entry at an index straight from the file, without the id lookup, so duplicate
// entries can be told apart by position.
float volumeAt(id settings, NSUInteger index) {
    id entry = msg(msg(settings, "objectForKey:"_sel, "Alarms"_ns), "objectAtIndex:"_sel, index);
    return msg<float>(msg(entry, "objectForKey:"_sel, "volume"_ns), "floatValue"_sel);
}

TEST_F(SettingsStore, DuplicateEntriesAreFoundFirstButLoadedLastAsTheRingingAlarm) {
    // The file holds A10 with volume 0.1, A1 with 0.2, A2 with 0.5 and A1 again with 0.9.
    writeSettingsFile(NSDictionaryWithEntries(
        {{"Alarms"_ns,
          NSArrayWithObjects({entry("A10", 0.1), entry("A1", 0.2), entry("A2", 0.5), entry("A1", 0.9)}).get()}}));
    // Lookup takes the first entry with a matching id, giving 0.2.
    EXPECT_FLOAT_EQ(storedVolume(getAlarm("A1")), 0.2f);
    // Ids must match exactly: "A" is a prefix of A10 and A1 but matches neither.
    EXPECT_FALSE(getAlarm("A"));
    Class current = objc_getClass("MBAlarmCurrent");
    // The ringing alarm loads the last matching entry, so it gets the volume 0.9.
    EXPECT_FLOAT_EQ(msg<float>(msg(current, "sharedInstance:"_sel, "A1"_ns), "volume"_sel), 0.9f);

    // The store replaces the first A1, at index 1, and leaves the second, at index 3, with its
    // volume of 0.9.
    setAlarm(record("A1", 0.4f));
    auto settings = settingsFile();
    EXPECT_FLOAT_EQ(volumeAt(settings, 0), 0.1f);
    EXPECT_FLOAT_EQ(volumeAt(settings, 1), 0.4f);
    EXPECT_FLOAT_EQ(volumeAt(settings, 3), 0.9f);
    EXPECT_FLOAT_EQ(msg<float>(msg(current, "sharedInstance:"_sel, "A1"_ns), "volume"_sel), 0.9f);
    // Removal also takes only the first match, so the later A1 survives at the end.
    removeAlarm("A1");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A10", "A2", "A1"}));
    removeAlarm("A");
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A10", "A2", "A1"}));
}

TEST_F(SettingsStore, TheRingingAlarmKeepsTheEarlierLoadWhenNothingMatches) {
    Class current = objc_getClass("MBAlarmCurrent");
    // Before any load, sharedInstance is nil.
    EXPECT_EQ(msg(current, "sharedInstance"_sel), nullptr);
    // With an unknown id, sharedInstance: still returns an instance, but one with no id, volume 0
    // and no vibration.
    id blank = msg(current, "sharedInstance:"_sel, "A9"_ns);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(msg(blank, "alarmId"_sel), nullptr);
    EXPECT_EQ(msg<float>(blank, "volume"_sel), 0.0f);
    EXPECT_FALSE(msg<BOOL>(blank, "vibrateRing"_sel));

    setAlarm(record("A1", 0.7f));
    id loaded = msg(current, "sharedInstance:"_sel, "A1"_ns);
    EXPECT_TRUE(NSStringEquals(msg(loaded, "alarmId"_sel), "A1"));
    // After a real load, an unknown id returns the same loaded instance rather than a blank one.
    EXPECT_EQ(msg(current, "sharedInstance:"_sel, "A9"_ns), loaded);
    EXPECT_EQ(msg(current, "sharedInstance"_sel), loaded);
}

// UTF-16 with a byte-order mark, as some editors save XML.
std::string utf16(const std::string& ascii) {
    // Writes the bytes FF FE, marking little-endian UTF-16, then each character followed by a zero
    // byte; this is correct only for ASCII input.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += {c, '\0'};
    return bytes;
}

// A1's volume of 0.25 is exact in binary floating point, so every format must give exactly 0.25.
TEST_F(SettingsStore, TheFileReadsTheSameInEveryFormat) {
    auto root = NSDictionaryWithEntries(
        {{"enabled"_ns, NSNumberWithBool(false).get()},
         {"Alarms"_ns, NSArrayWithObjects({entry("A0", 0.1), entry("A1", 0.25, false, true)}).get()}});
    std::string xml = *NSPropertyListToBytes(root, NSPropertyListXMLFormat_v1_0);
    const std::pair<const char*, std::string> formats[] = {
        {"XML", xml},
        {"binary", *NSPropertyListToBytes(root, NSPropertyListBinaryFormat_v1_0)},
        {"XML in UTF-16", utf16(xml)},
        // The text format has no numbers: its values are strings.
        {"text",
         "{ enabled = NO; Alarms = ( { alarmId = A0; }, { alarmId = A1; volume = 0.25; vibrateRing = NO; "
         "vibrateSilent = YES; } ); }"},
    };
    Class current = objc_getClass("MBAlarmCurrent");
    for (const auto& [format, bytes] : formats) {
        writeRawSettingsFile(bytes);
        auto alarm = getAlarm("A1");
        ASSERT_TRUE(alarm) << format;
        EXPECT_FLOAT_EQ(storedVolume(alarm), 0.25f) << format;
        EXPECT_FALSE(msg<BOOL>(alarm, "vibrateRing"_sel)) << format;
        EXPECT_TRUE(msg<BOOL>(alarm, "vibrateSilent"_sel)) << format;
        // The ringing alarm is read from each format too, not only the stored-alarm lookup.
        EXPECT_FLOAT_EQ(msg<float>(msg(current, "sharedInstance:"_sel, "A1"_ns), "volume"_sel), 0.25f) << format;
        EXPECT_FALSE(msg<BOOL>(getPref("enabled"_ns), "boolValue"_sel)) << format;
    }
}

TEST_F(SettingsStore, UnreadableFilesReadAsEmptyAndAreReplacedOnWrite) {
    // The cases are text that is not a property list, a property list whose root is an array
    // rather than a dictionary, and an empty file.
    const std::string cases[] = {"not a property list", "<?xml version=\"1.0\"?><plist><array/></plist>", ""};
    for (const std::string& bytes : cases) {
        writeRawSettingsFile(bytes);
        EXPECT_FALSE(getAlarm("A1"));
        EXPECT_EQ(getPref("enabled"_ns), nullptr);
        // Removing from an unreadable file must not fail; the store that follows replaces the file
        // with one holding only A1.
        removeAlarm("A1");
        setAlarm(record("A1", 0.5f));
        EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    }
}

TEST_F(SettingsStore, OddEntriesNeverMatchAndAreWrittenBack) {
    auto odd = NSDictionaryWithEntries({{"alarmId"_ns, NSNumberWithInteger(7).get()}});
    // "Alarms" holds a string, a dict whose alarmId is a number, and one proper entry, written in
    // binary format.
    writeSettingsFile(NSDictionaryWithEntries(
                          {{"Alarms"_ns, NSArrayWithObjects({"a string"_ns, odd.get(), entry("A1", 0.5)}).get()}}),
                      NSPropertyListBinaryFormat_v1_0);
    // The lookup skips the two odd entries and still finds A1.
    EXPECT_FLOAT_EQ(storedVolume(getAlarm("A1")), 0.5f);
    setAlarm(record("A2", 0.5f));
    auto settings = settingsFile();
    auto alarms = NSArrayElements(msg(settings, "objectForKey:"_sel, "Alarms"_ns));
    // The count is 4: the odd entries are written back in place and unchanged, and A2 is appended
    // after A1.
    ASSERT_EQ(alarms.size(), 4u);
    EXPECT_TRUE(NSStringEquals(alarms[0], "a string"));
    EXPECT_TRUE(msg<BOOL>(alarms[1], "isEqual:"_sel, odd.get()));

    // "Alarms" that is no array is replaced by the one entry stored.
    writeSettingsFile(NSDictionaryWithEntries({{"Alarms"_ns, "oops"_ns}}));
    EXPECT_FALSE(getAlarm("A1"));
    setAlarm(record("A1", 0.5f));
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
}

TEST_F(SettingsStore, NothingIsWrittenWithoutAnIdentifierKeyOrValue) {
    // An alarm built with default values carries no identifier, so storing it must write nothing.
    auto anonymous = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    setAlarm(anonymous);
    setPref(nil, "x"_ns);
    setPref("key"_ns, nil);
    // The file does not exist, which shows that none of the three calls above wrote anything.
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));
    setPref("key"_ns, "x"_ns);
    EXPECT_TRUE(NSStringEquals(getPref("key"_ns), "x"));
}

// Nothing is shown to the user; the system log tells what was lost.
TEST_F(SettingsStore, AFailedWriteIsOnlyLogged) {
    // With the Preferences folder gone, the write cannot create its file.
    std::filesystem::remove_all(device::resolve("/var/mobile/Library/Preferences"));
    setAlarm(record("A1", 0.5f));
    // A failed write leaves nothing that a later lookup could find.
    EXPECT_FALSE(getAlarm("A1"));
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));
    EXPECT_EQ(device::systemLogLines(),
              std::vector<std::string>{"SpringBoard: \e[1;35m[Morrowbell2] Failed to write the settings file\e[0m"});
}

TEST_F(SettingsStore, TwoProcessesStoringAtOnceBothKeepTheirAlarms) {
    constexpr int perProcess = 40;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            objc::AutoreleasePool pool;
            for (int i = 0; i < perProcess; ++i)
                setAlarm(record("P" + std::to_string(child) + "-" + std::to_string(i), 0.5f));
            // Children leave through _exit, so the test framework's teardown runs only in the
            // parent.
            _exit(0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 80 distinct ids are present, so neither process overwrote the other's entries.
    EXPECT_EQ(storedIds().size(), 2u * perProcess);
}

// A store reads the file once: its merge's own reading feeds its write and
// the flags' reload.
TEST_F(SettingsStore, AWriteReadsTheFileOnce) {
    setAlarm(record("A1", 0.1f));
    setAlarm(record("A2", 0.2f));
    // The watch is non-blocking, so the opens lambda stops reading once the queue is empty. The
    // stores above ran before the watch existed, so the queue starts empty.
    int inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(inotify, 0);
    ASSERT_GE(inotify_add_watch(inotify, device::resolve(settingsPath).parent_path().c_str(), IN_OPEN), 0);
    auto opens = [&] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        // Only opens of the settings file itself are counted, because other files in the folder
        // also raise open events.
        for (ssize_t length; (length = read(inotify, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + length;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                count +=
                    std::string_view(reinterpret_cast<inotify_event*>(p)->name) == "net.quillfen.Morrowbell2.plist";
        return count;
    };
    setAlarm(record("A1", 0.3f));
    // One open per store shows that the merge's read of the file also feeds the write and the
    // reload of the flags.
    EXPECT_EQ(opens(), 1);
    removeAlarm("A2");
    EXPECT_EQ(opens(), 1);
    setPref("other"_ns, "value"_ns);
    EXPECT_EQ(opens(), 1);
    close(inotify);
}

TEST_F(SettingsStore, ARewrittenFileKeepsItsModeAndANewOneGetsThePhonesUsual) {
    auto path = device::resolve(settingsPath);
    setAlarm(record("A1", 0.1f));
    // A newly created file gets 0644.
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
    std::filesystem::permissions(path, std::filesystem::perms(0600));
    setAlarm(record("A2", 0.1f));
    // The rewrite keeps the 0600 set by hand and does not reset it to 0644.
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
}

// A write that fails part way (here: the file would grow past what the
// process may write) leaves the file as it was and nothing beside it, and
// the log says so.
TEST_F(SettingsStore, AFailedWriteLeavesTheFileAndNoTemporaryFileAnywhere) {
    for (int i = 0; i < 20; ++i) setAlarm(record("A" + std::to_string(i), 0.5f));
    auto folder = device::resolve(settingsPath).parent_path();
    auto names = [](const std::filesystem::path& dir) {
        std::vector<std::string> found;
        for (const auto& file : std::filesystem::directory_iterator(dir)) found.push_back(file.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    };
    auto before = names(folder), parentBefore = names(folder.parent_path());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGXFSZ is ignored so that exceeding the size limit makes the write fail with an error
        // instead of killing the child, which sends the store down its failure path.
        signal(SIGXFSZ, SIG_IGN);
        rlimit size{512, 512};
        setrlimit(RLIMIT_FSIZE, &size);
        setAlarm(record("A99", 0.5f));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The sorted listings of both the folder and its parent match the ones taken before the store,
    // so no temporary file was left in either.
    EXPECT_EQ(names(folder), before);
    EXPECT_EQ(names(folder.parent_path()), parentBefore);
    // The file still holds the 20 alarms written before the failed store, and not A99.
    EXPECT_EQ(storedIds().size(), 20u);
    EXPECT_EQ(device::systemLogLines(),
              std::vector<std::string>{"SpringBoard: \e[1;35m[Morrowbell2] Failed to write the settings file\e[0m"});
}

}  // namespace
}  // namespace testing_support

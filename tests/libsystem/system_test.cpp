/*
 * Tests libsystem's system, mkstemp and unlink inside a TemporaryRoot, where each phone path is
 * mapped to a host path by device::resolve before the host filesystem is touched. The system tests
 * run only "/usr/bin/dpkg -l" with its output redirected to a file or to a descriptor the test
 * holds. They expect status 0 for a written list, 2 for a bad or missing redirection target, and
 * 127 for an unknown program. Each test creates the phone folders it needs, such as /tmp, before
 * it calls the library.
 */
#include <libsystem/stdlib.h>
#include <libsystem/system.h>
#include <libsystem/unistd.h>

#include <device/device_root.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads the whole file at a phone path after mapping it through device::resolve; a file that
// cannot be opened yields an empty string, so a later find simply fails.
std::string readFile(const std::string& phonePath) {
    std::ifstream in(device::resolve(phonePath));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class System : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    // Writes the dpkg status database and also creates /tmp, so a test that redirects output there
    // needs only this one call.
    void writeStatus(const std::string& contents) {
        std::filesystem::create_directories(device::resolve("/var/lib/dpkg"));
        std::ofstream(device::resolve("/var/lib/dpkg/status")) << contents;
        std::filesystem::create_directories(device::resolve("/tmp"));
    }
};

TEST_F(System, DpkgListsTheInstalledPackagesIntoTheDevicesFile) {
    // Two stanzas separated by a blank line: one installed package and one removed with config
    // files left. The list must show them as "ii" and "un".
    writeStatus(
        "Package: com.example.one\nStatus: install ok installed\nVersion: 1.2\nDescription: First\n\n"
        "Package: com.example.gone\nStatus: deinstall ok config-files\nVersion: 0.1\n");
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l >/tmp/list.log"), 0);
    std::string list = readFile("/tmp/list.log");
    // rfind from position 0 only matches at the start, so this checks that the header is the very
    // first thing written.
    EXPECT_EQ(list.rfind("Desired=", 0), 0u);
    EXPECT_NE(list.find("ii  com.example.one"), std::string::npos);
    EXPECT_NE(list.find("1.2"), std::string::npos);
    EXPECT_NE(list.find("un  com.example.gone"), std::string::npos);
}

TEST_F(System, WithoutAStatusFileOnlyTheHeaderIsWritten) {
    // No status file is written here; only the output folder exists.
    std::filesystem::create_directories(device::resolve("/tmp"));
    // A space after '>' is also accepted as a redirection.
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l > /tmp/list.log"), 0);
    std::string list = readFile("/tmp/list.log");
    // "+++-" belongs to the header ruler; the absence of "ii " shows that no package row followed
    // it.
    EXPECT_NE(list.find("+++-"), std::string::npos);
    EXPECT_EQ(list.find("ii "), std::string::npos);
}

// "dpkg -l >&3": the list goes to a descriptor the caller holds, no name is
// opened at all.
TEST_F(System, OutputCanGoToADescriptorTheCallerHolds) {
    writeStatus("Package: com.example.one\nStatus: install ok installed\nVersion: 1.2\n");
    // mkstemp rewrites the XXXXXX in place, so afterwards name holds the path of the created file,
    // which readFile then opens.
    char name[] = "/tmp/list.XXXXXX";
    int fd = libsystem::mkstemp(name);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(libsystem::system(("/usr/bin/dpkg -l >&" + std::to_string(fd)).c_str()), 0);
    std::string list = readFile(name);
    EXPECT_EQ(list.rfind("Desired=", 0), 0u);
    EXPECT_NE(list.find("ii  com.example.one"), std::string::npos);
    ::close(fd);

    // Once the descriptor is closed, the same number is refused with status 2, as is a target
    // after ">&" that is not a number.
    EXPECT_EQ(libsystem::system(("/usr/bin/dpkg -l >&" + std::to_string(fd)).c_str()), 2) << "closed";
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l >&x"), 2);
}

// mkstemp makes a new file of its own under the device root, readable by
// its owner only whatever the mask, and never at a name that exists.
TEST_F(System, MkstempMakesANewPrivateFileInTheDevice) {
    std::filesystem::create_directories(device::resolve("/tmp"));
    // With the mask at 0, a resulting mode of 0600 shows that mkstemp sets the permissions itself;
    // the old mask is restored after the loop.
    mode_t previous = ::umask(0);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        char name[] = "/tmp/list.XXXXXX";
        int fd = libsystem::mkstemp(name);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // The first 10 characters, "/tmp/list.", must survive, while the suffix must no longer be
        // the literal pattern.
        EXPECT_EQ(std::string_view(name).substr(0, 10), "/tmp/list.");
        EXPECT_NE(std::string_view(name), "/tmp/list.XXXXXX");
        struct stat status {};
        // lstat rather than stat, so a symlink at the name shows up as a link and fails S_ISREG.
        ASSERT_EQ(::lstat(device::resolve(name).c_str(), &status), 0) << name;
        EXPECT_TRUE(S_ISREG(status.st_mode));
        // Masking with 07777 keeps the permission bits together with the setuid, setgid and sticky
        // bits, so any extra bit fails the check.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        names.push_back(name);
    }
    ::umask(previous);
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);

    // A template without the XXXXXX suffix, and one in a folder that does not exist, both give -1.
    char noPattern[] = "/tmp/list.log";
    EXPECT_EQ(libsystem::mkstemp(noPattern), -1);
    char noFolder[] = "/nowhere/list.XXXXXX";
    EXPECT_EQ(libsystem::mkstemp(noFolder), -1);
}

// unlink removes a name, and a symlink rather than what it points to.
TEST_F(System, UnlinkRemovesTheNameItself) {
    std::filesystem::create_directories(device::resolve("/tmp"));
    std::ofstream(device::resolve("/tmp/kept")) << "kept";
    // The link's target is the phone path "/tmp/kept", and that file must still read "kept" after
    // the link is removed.
    std::filesystem::create_symlink("/tmp/kept", device::resolve("/tmp/link"));
    EXPECT_EQ(libsystem::unlink("/tmp/link"), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(device::resolve("/tmp/link")));
    EXPECT_EQ(readFile("/tmp/kept"), "kept");
    EXPECT_EQ(libsystem::unlink("/tmp/kept"), 0);
    EXPECT_FALSE(std::filesystem::exists(device::resolve("/tmp/kept")));
    // Unlinking a name that is already gone returns -1.
    EXPECT_EQ(libsystem::unlink("/tmp/kept"), -1);
}

// Nobody ever writes to the pipe: the list answers at once, as for a device
// without a package database.
TEST_F(System, APipeAtThePackageDatabaseListsNoPackages) {
    std::filesystem::create_directories(device::resolve("/var/lib/dpkg"));
    std::filesystem::create_directories(device::resolve("/tmp"));
    // The FIFO sits where the status database belongs, and nothing ever opens it for writing. A
    // list that waited for data would hang this test.
    ASSERT_EQ(::mkfifo(device::resolve("/var/lib/dpkg/status").c_str(), 0644), 0);
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l >/tmp/list.log"), 0);
    std::string list = readFile("/tmp/list.log");
    EXPECT_NE(list.find("+++-"), std::string::npos);
    EXPECT_EQ(list.find("ii "), std::string::npos);
}

// Anyone may put something at a name in the phone's /tmp: the output is
// never written through a symlink there, nor into a pipe that would wait
// for a reader.
TEST_F(System, TheOutputFileIsNeverAPlantedLinkOrPipe) {
    writeStatus("Package: com.example.one\nStatus: install ok installed\nVersion: 1.2\n");
    std::filesystem::create_directories(device::resolve("/var/mobile"));
    std::ofstream(device::resolve("/var/mobile/kept")) << "kept";
    // One link points to an existing file and one is dangling, and a FIFO is added below. Each
    // must be refused with status 2, and the checks after the loop show that the target was
    // neither overwritten nor created.
    std::filesystem::create_symlink("/var/mobile/kept", device::resolve("/tmp/kept.log"));
    std::filesystem::create_symlink("/var/mobile/made", device::resolve("/tmp/made.log"));
    ASSERT_EQ(::mkfifo(device::resolve("/tmp/pipe.log").c_str(), 0644), 0);
    for (const char* output : {"/tmp/kept.log", "/tmp/made.log", "/tmp/pipe.log"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(libsystem::system((std::string("/usr/bin/dpkg -l >") + output).c_str()), 2);
    }
    EXPECT_EQ(readFile("/var/mobile/kept"), "kept");
    EXPECT_FALSE(std::filesystem::exists(device::resolve("/var/mobile/made")));
}

TEST_F(System, UnknownProgramsAndBadLines) {
    std::filesystem::create_directories(device::resolve("/tmp"));
    struct Case {
        const char* command;
        int status;
    };
    // A program other than dpkg, and dpkg without its full path, both give 127. An empty line, '>'
    // with no name, and a missing folder give 2. No case may leave out.log behind.
    for (Case c : {Case{"/bin/ls -l >/tmp/out.log", 127}, Case{"dpkg -l >/tmp/out.log", 127}, Case{"", 2},
                   Case{"/usr/bin/dpkg -l >", 2}, Case{"/usr/bin/dpkg -l >/nowhere/out.log", 2}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(libsystem::system(c.command), c.status);
        EXPECT_FALSE(std::filesystem::exists(device::resolve("/tmp/out.log")));
    }
    // Under the C standard, a null command asks whether a command processor exists, and a nonzero
    // answer means one does.
    EXPECT_NE(libsystem::system(nullptr), 0);
}

}  // namespace

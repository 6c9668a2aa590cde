/*
 * Tests device::resolve, which maps a phone path to a path under the device root, and
 * device::open, which opens what resolve finds. Each test uses a device::TemporaryRoot, which
 * makes a fresh folder the root while it lives, then removes it and restores the previous root.
 * device::setRoot names the root in the environment, so child processes see it too. The root acts
 * as the phone's "/", with "..", "." and symlinks worked out inside it; with no root nothing
 * resolves or opens.
 */
#include <device/device_root.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What a file holds; empty when it is missing or not a file.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the file device::open finds at a phone path holds; empty when it
// finds none.
std::string contentsOpened(std::string_view phonePath) {
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer; a failed open reads as
    // empty, like a missing file.
    int fd = device::open(phonePath, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "";
    std::string text;
    char buffer[4096];
    // Reads until end of file (0) or an error (-1), keeping what came before.
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(count));
    ::close(fd);
    return text;
}

TEST(DeviceRoot, PhonePathsResolveUnderTheRootAndNeverAboveIt) {
    device::TemporaryRoot root;
    // Dots and doubled slashes vanish, and ".." drops one component but stops at the root: in
    // /a/../../b, the first ".." removes a, the second stays at the root, leaving b. A relative
    // path counts from the root, and "", "/" and "../.." are the root itself.
    const struct {
        const char* phonePath;
        const char* underRoot;
    } cases[] = {
        {"/var/mobile/Library/Preferences/a.plist", "var/mobile/Library/Preferences/a.plist"},
        {"relative/file", "relative/file"},
        {"/a/./b//c/", "a/b/c"},
        {"/a/b/..", "a"},
        {"/a/../../b", "b"},
        {"/../../../etc/passwd", "etc/passwd"},
        {"../..", ""},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::filesystem::path expected = root.path();
        // Appending an empty path to a std::filesystem::path adds a trailing separator, so the
        // root itself is expected without one.
        if (*c.underRoot) expected /= c.underRoot;
        EXPECT_EQ(device::resolve(c.phonePath), expected) << c.phonePath;
    }
}

// The root is the phone's whole file system, as a chroot is: a symlink on
// the way is followed (an absolute target from the root, a relative one
// from its folder) and never leads out of the root.
TEST(DeviceRoot, SymlinksResolveInsideTheRootAsInAChroot) {
    namespace fs = std::filesystem;
    device::TemporaryRoot root;
    const fs::path r = root.path();
    fs::create_directories(r / "private/etc");
    fs::create_directories(r / "var/mobile/Library/Preferences");
    // The links cover absolute chains (etc, var/etc), relative ones that climb (out, far), a plain
    // relative one (Prefs), a dangling one, a host path, a two-link loop and a link through
    // itself.
    fs::create_symlink("/private/etc", r / "etc");
    fs::create_symlink("/etc", r / "var/etc");
    fs::create_symlink("../../outside", r / "var/mobile/out");
    fs::create_symlink("../../../../../../../../..", r / "var/mobile/far");
    fs::create_symlink("Library/Preferences", r / "var/mobile/Prefs");
    fs::create_symlink("/var/mobile/new.plist", r / "var/mobile/dangling");
    fs::create_symlink(r / "private/etc/hosts", r / "var/host");  // a path of this machine, not of the phone
    fs::create_symlink("loop2", r / "loop1");
    fs::create_symlink("loop1", r / "loop2");
    fs::create_symlink("self/x", r / "self");

    // An empty path is what resolve gives when a loop keeps it from ending.
    const fs::path nothing;
    const struct {
        const char* phonePath;
        fs::path resolved;
    } cases[] = {
        {"/var/etc/passwd", r / "private/etc/passwd"},
        {"/etc", r / "private/etc"},
        {"/var/mobile/out", r / "outside"},
        {"/var/mobile/out/../../etc/hosts", r / "private/etc/hosts"},
        {"/var/mobile/far/etc", r / "private/etc"},
        {"/var/mobile/Prefs/a.plist", r / "var/mobile/Library/Preferences/a.plist"},
        {"var/mobile/Prefs/..", r / "var/mobile/Library"},
        {"/var/mobile/dangling", r / "var/mobile/new.plist"},
        {"/var/mobile/Prefs/missing/../b.plist", r / "var/mobile/Library/Preferences/b.plist"},
        {"/var/host", r / (r / "private/etc/hosts").relative_path()},
        {"/loop1", nothing},
        {"/self", nothing},
    };
    // Traced: out is ../../outside from var/mobile, climbing to the root and giving outside; far
    // climbs past the root and stays there, then etc leads to private/etc; Prefs/.. follows Prefs
    // first and so ends in Library, not var/mobile.
    for (const auto& c : cases) EXPECT_EQ(device::resolve(c.phonePath), c.resolved) << c.phonePath;

    // Opening finds what resolving finds, a link at the end included.
    for (const fs::path& file : {r / "private/etc/passwd", r / "private/etc/hosts", r / "outside",
                                 r / "var/mobile/Library/Preferences/a.plist"})
        std::ofstream(file) << file.string();
    for (const auto& c : cases) {
        // An unresolvable path and a missing file both read as empty.
        std::string expected = c.resolved.empty() ? "" : contentsOf(c.resolved);
        EXPECT_EQ(contentsOpened(c.phonePath), expected) << c.phonePath;
    }
    EXPECT_EQ(contentsOpened("/var/mobile/Library/Preferences/a.plist"),
              (r / "var/mobile/Library/Preferences/a.plist").string());
}

TEST(DeviceRoot, WithoutARootNothingResolves) {
    // An unset variable and an empty one must both mean no root.
    for (bool setEmpty : {false, true}) {
        if (setEmpty) ::setenv(device::rootVariable, "", 1);
        else ::unsetenv(device::rootVariable);
        EXPECT_EQ(device::root(), std::filesystem::path());
        EXPECT_EQ(device::resolve("/var/mobile"), std::filesystem::path());
        // This machine's own files stay out of reach.
        EXPECT_EQ(device::open("/etc/passwd", O_RDONLY), -1);
        EXPECT_EQ(device::open("etc/passwd", O_RDONLY), -1);
    }
}

TEST(DeviceRoot, ChildProcessesInheritTheRoot) {
    device::setRoot("/somewhere/device");
    // setRoot puts the root in MB_DEVICE_ROOT in this process's environment, so a shell started by
    // popen prints it.
    FILE* child = ::popen("printenv MB_DEVICE_ROOT", "r");
    ASSERT_NE(child, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, child), nullptr);
    ::pclose(child);
    EXPECT_STREQ(line, "/somewhere/device\n");
}

TEST(DeviceRoot, ATemporaryRootIsRemovedAndThePreviousRootRestored) {
    device::setRoot("/previous");
    std::filesystem::path made;
    {
        device::TemporaryRoot root;
        made = root.path();
        EXPECT_EQ(device::root(), made);
        // A folder made inside the root while it lives must be removed with it.
        std::filesystem::create_directories(device::resolve("/var/mobile"));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(device::root(), "/previous");
}

}  // namespace

// The device's install of a Debian package into a phone's root, with
// packages made here: what it asks of the phone's package database, and
// what it does with links that earlier packages left in the root.

#include "device_run.h"

#include <device/host_command.h>
#include <device/package_install.h>

#include <device/device_root.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string path;  // in the package, without "./"
    std::string link;  // a link's target; empty for a file
};

// A phone's root at folder/phone, with a folder beside it that is not the
// phone's, and packages made in folder/packages.
class PackageInstall : public ::testing::Test {
protected:
    PackageInstall() {
        fs::create_directories(phone());
        fs::create_directories(outside());
        device::setRoot(phone());
    }

    fs::path phone() const { return folder.path() / "phone"; }
    fs::path outside() const { return folder.path() / "outside"; }

    fs::path makePackage(const std::string& name, const std::string& depends, const std::vector<Entry>& entries) {
        fs::path tree = folder.path() / "packages" / name;
        fs::create_directories(tree / "DEBIAN");
        std::ofstream(tree / "DEBIAN/control")
            << "Package: " << name << "\nVersion: 1.0\nArchitecture: iphoneos-arm\n"
            << "Maintainer: Tests <tests@example.net>\n"
            << (depends.empty() ? "" : "Depends: " + depends + "\n") << "Description: a package made by a test\n";
        for (const Entry& entry : entries) {
            fs::path at = tree / entry.path;
            fs::create_directories(at.parent_path());
            if (entry.link.empty()) std::ofstream(at) << name << "\n";
            else fs::create_symlink(entry.link, at);
        }
        fs::path package = folder.path() / "packages" / (name + ".deb");
        sim::runHostCommand({"dpkg-deb", "--root-owner-group", "-Znone", "--build", tree.string(), package.string()});
        return package;
    }

    void writeDatabase(const std::string& status) {
        fs::create_directories(phone() / "var/lib/dpkg");
        std::ofstream(phone() / "var/lib/dpkg/status") << status;
    }

    bool installs(const fs::path& package) {
        try {
            sim::installPackage(package);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    simtest::TestFolder folder;
};

// "a | b" is met by either; only "install ok installed" counts as installed.
TEST_F(PackageInstall, DependenciesAskForAnInstalledPackageOfEachGroup) {
    const std::string substrateInstalled = "Package: mobilesubstrate\nStatus: install ok installed\nVersion: 1\n";
    struct Case {
        std::string database;
        std::string depends;
        bool installs;
    } cases[] = {
        {substrateInstalled, "missing | mobilesubstrate", true},
        {substrateInstalled, "mobilesubstrate (>= 0.9), missing | mobilesubstrate (>= 0.9)", true},
        {substrateInstalled, "missing | other", false},
        {substrateInstalled, "mobilesubstrate, missing", false},
        {"Package: mobilesubstrate\nStatus: deinstall ok config-files\nVersion: 1\n", "mobilesubstrate", false},
        {"Package: mobilesubstrate\nStatus: install ok half-installed\nVersion: 1\n", "missing | mobilesubstrate",
         false},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database + "Depends: " + c.depends);
        writeDatabase(c.database);
        std::string name = "probe" + std::to_string(++made);
        EXPECT_EQ(installs(makePackage(name, c.depends, {{"Library/Probe/" + name, ""}})), c.installs);
        EXPECT_EQ(fs::exists(phone() / "Library/Probe" / name), c.installs);
        EXPECT_EQ(sim::installedPackage(name).has_value(), c.installs);
    }
}

// A second package that would be unpacked through a link the first left in
// the root is refused when this machine would follow the link out of the
// phone; nothing of it stays, and nothing outside the phone is written.
TEST_F(PackageInstall, NoMemberIsUnpackedThroughALinkThatLeadsOutOfThePhone) {
    struct Case {
        std::string link;  // target of Library/Probe/out
        bool installs;
    } cases[] = {
        {"../../../outside", false},                    // climbs above the phone's root
        {(folder.path() / "outside").string(), false},  // absolute: read from the machine's root here
        {"../Kept", true},                              // stays in the phone
    };
    writeDatabase("");
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        std::string first = "first" + std::to_string(++made), second = "second" + std::to_string(made);
        fs::remove_all(phone() / "Library");
        fs::create_directories(phone() / "Library/Kept");
        ASSERT_TRUE(installs(makePackage(first, "", {{"Library/Probe/out", c.link}})));
        ASSERT_TRUE(fs::is_symlink(phone() / "Library/Probe/out"));
        std::vector<std::string> before = simtest::folderContents(phone());

        fs::path package = makePackage(
            second, "",
            {{"Library/Probe/link", "elsewhere"}, {"Library/Probe/out/payload", ""}, {"Library/Probe/zzz", ""}});
        EXPECT_EQ(installs(package), c.installs);
        EXPECT_TRUE(simtest::folderContents(outside()).empty());
        if (c.installs) {
            EXPECT_EQ(simtest::fileText(phone() / "Library/Kept/payload"), second + "\n");
            EXPECT_TRUE(fs::is_symlink(phone() / "Library/Probe/link"));
            continue;
        }
        EXPECT_EQ(simtest::folderContents(phone()), before) << "nothing of the refused package stays";
        EXPECT_FALSE(sim::installedPackage(second));
        std::string database = simtest::fileText(phone() / "var/lib/dpkg/status");
        EXPECT_NE(database.find("Package: " + first + "\n"), std::string::npos);
    }
}

}  // namespace

// The package that the build makes, read the way the phone's package manager
// and signing checks read it, and installed by the device.

#include "device_run.h"
#include "elf_section.h"

#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <libsystem/system.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a command through the shell and collects everything it writes to standard output. If the
// pipe cannot be opened the result is empty, and the exit status is never looked at, so a failing
// command shows only as missing text.
std::string output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at end of file or on error, which ends the loop; each pass appends
        // exactly n bytes, so NUL bytes in the output are kept.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// Single quotes keep a path with spaces together as one shell argument, as the extraction commands
// below need.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Asks dpkg-deb for one control field of the built package; the trailing newlines it prints are
// stripped so the value compares directly with a literal.
std::string controlField(const std::string& name) {
    std::string value = output("dpkg-deb --field " + quoted(MB_PACKAGE_FILE) + " " + name);
    while (value.ends_with("\n")) value.pop_back();
    return value;
}

TEST(Package, NamesItselfAndThePackagesItNeeds) {
    EXPECT_EQ(controlField("Package"), "net.quillfen.morrowbell2lite");
    EXPECT_EQ(controlField("Architecture"), "iphoneos-arm");
    EXPECT_EQ(controlField("Depends"), "mobilesubstrate, preferenceloader");
    // Only a non-empty Version is required here; the install test below reads it back through
    // controlField rather than fixing it.
    EXPECT_FALSE(controlField("Version").empty());
    EXPECT_TRUE(controlField("Description").starts_with("Per-alarm volume and vibration"))
        << controlField("Description");
}

TEST(Package, HoldsTheDeliverablesAtTheirPhonePathsAndNothingOfThePhone) {
    // Each listing line ends with the member's path, so each expected path is matched together
    // with its newline, and a longer path that merely begins with it does not count.
    std::string listing = output("dpkg-deb --contents " + quoted(MB_PACKAGE_FILE));
    for (const char* path : {
             "./Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib",
             "./Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.plist",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Lite",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Info.plist",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Lite.plist",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Configuration.plist",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Credits.plist",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2.png",
             "./Library/PreferenceBundles/Morrowbell2Lite.bundle/en.lproj/Localizable.strings",
             "./Library/PreferenceLoader/Preferences/Morrowbell2Lite.plist",
             "./Library/Application Support/Morrowbell2/SpeakerLoad1.png",
             "./Library/Application Support/Morrowbell2/Toggle.png",
         })
        EXPECT_NE(listing.find(std::string(path) + "\n"), std::string::npos) << path;
    // A member under ./System/, or any member named after BackBoardServices, would mean the
    // phone's own frameworks were packed beside the deliverables.
    EXPECT_EQ(listing.find("./System/"), std::string::npos) << "the phone's frameworks are not the package's";
    EXPECT_EQ(listing.find("BackBoardServices"), std::string::npos);
}

TEST(Package, BothBinariesAreSignedWithTheBackboardClientEntitlement) {
    // The package is extracted into device::root() while this object lives, and device::resolve
    // turns each phone path into its place there.
    device::TemporaryRoot unpacked;
    objc::AutoreleasePool pool;
    ASSERT_EQ(std::system(("dpkg-deb --extract " + quoted(MB_PACKAGE_FILE) + " " + quoted(device::root())).c_str()), 0);
    for (const char* binary : {"/Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib",
                               "/Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Lite"}) {
        SCOPED_TRACE(binary);
        // The entitlements are the .entitlements ELF section of the unpacked binary, parsed as a
        // property list.
        std::optional<std::string> section = readElfSection(device::resolve(binary), ".entitlements");
        ASSERT_TRUE(section);
        objc::Strong<objc_object> entitlements = NSPropertyListFromBytes(*section);
        ASSERT_TRUE(entitlements);
        id value = msg(entitlements.get(), "objectForKey:"_sel, "com.apple.backboard.client"_ns);
        ASSERT_TRUE(value);
        // The kind is checked apart from boolValue, since a plain number such as 1 would also
        // answer YES.
        EXPECT_EQ(NSNumberKindOf(value), NSNumberKind::Boolean);
        EXPECT_TRUE(msg<BOOL>(value, "boolValue"_sel));
    }
}

// The packaged binaries find the phone's frameworks at their phone paths
// from wherever the phone's root is; they name no folder of this machine,
// and ship stripped, their debug information kept beside the build.
TEST(Package, TheBinariesNameNoFolderOfThisMachineAndShipStripped) {
    device::TemporaryRoot unpacked;
    ASSERT_EQ(std::system(("dpkg-deb --extract " + quoted(MB_PACKAGE_FILE) + " " + quoted(device::root())).c_str()), 0);
    for (const char* binary : {"/Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib",
                               "/Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Lite"}) {
        SCOPED_TRACE(binary);
        fs::path file = device::resolve(binary);
        std::string dynamic = output("readelf --dynamic " + quoted(file));
        std::istringstream lines(dynamic);
        int needed = 0;
        std::set<std::string> reached;  // the phone folders that the RUNPATH names
        for (std::string line; std::getline(lines, line);) {
            // readelf prints each dynamic entry's value between square brackets. Lines without
            // them are skipped, and the value runs from the first '[' to the last ']'.
            size_t open = line.find('['), close = line.rfind(']');
            if (open == std::string::npos || close == std::string::npos) continue;
            std::string value = line.substr(open + 1, close - open - 1);
            if (line.find("(NEEDED)") != std::string::npos) {
                ++needed;
                // Each NEEDED entry must be a bare library name, so the loader looks it up through
                // the run path rather than in a fixed folder.
                EXPECT_EQ(value.find('/'), std::string::npos) << value;
            }
            if (line.find("(RUNPATH)") == std::string::npos && line.find("(RPATH)") == std::string::npos) continue;
            std::istringstream folders(value);
            for (std::string folder; std::getline(folders, folder, ':');) {
                // Every run path folder must start with "$ORIGIN/". substr(8) drops that prefix,
                // and the rest is joined to the binary's phone folder. For example, in
                // /Library/MobileSubstrate/DynamicLibraries, "$ORIGIN/../../../usr/lib" normalizes
                // to "/usr/lib".
                ASSERT_TRUE(folder.starts_with("$ORIGIN/")) << folder;
                reached.insert((fs::path(binary).parent_path() / folder.substr(8)).lexically_normal().string());
            }
        }
        EXPECT_GT(needed, 0) << dynamic;
        for (const std::string& folder : reached) EXPECT_FALSE(folder.starts_with("/..")) << folder;
        for (const char* folder :
             {"/usr/lib", "/System/Library/Frameworks/UIKit.framework", "/Library/Frameworks/CydiaSubstrate.framework"})
            EXPECT_TRUE(reached.contains(folder)) << folder << "\n" << dynamic;
        // Nor does anything else the loader reads.
        std::string loaderStrings = output("readelf --string-dump=.dynstr " + quoted(file));
        // Neither the build folder nor the source folder may appear among the strings the loader
        // reads.
        EXPECT_EQ(loaderStrings.find(MB_BUILD_DIR), std::string::npos);
        EXPECT_EQ(loaderStrings.find(MB_SOURCE_DIR), std::string::npos);

        std::string sections = output("readelf --section-headers --wide " + quoted(file));
        // Stripped means no DWARF debug information and no symbol table in the shipped binary.
        EXPECT_EQ(sections.find(".debug_info"), std::string::npos);
        EXPECT_EQ(sections.find(".symtab"), std::string::npos);
        // The debug copy sits under MB_DEBUG_FOLDER at the phone path without its leading slash,
        // plus ".debug". For example, the dylib's copy is
        // Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib.debug there.
        fs::path debug = fs::path(MB_DEBUG_FOLDER) / (std::string(binary).substr(1) + ".debug");
        EXPECT_NE(output("readelf --section-headers --wide " + quoted(debug)).find(".debug_info"), std::string::npos)
            << debug;
        std::optional<std::string> link = readElfSection(file, ".gnu_debuglink");
        ASSERT_TRUE(link);
        // .gnu_debuglink holds a NUL-terminated file name followed by padding and a checksum, so
        // only the part before the first NUL is compared.
        EXPECT_EQ(link->substr(0, link->find('\0')), debug.filename().string());
    }
}

TEST(Package, TheDeviceInstallsItAndThePhoneListsIt) {
    device::TemporaryRoot folder;
    fs::path root = folder.path() / "phone";
    // The device executable installs into the phone folder and its printed output is kept. setRoot
    // follows it, so that device::resolve below looks into the root the device filled.
    std::string told = output(std::string(MB_DEVICE_EXECUTABLE) + " --root " + quoted(root));
    device::setRoot(root);
    // The expected version is read from the package's own control file, so whatever version the
    // build stamps must match.
    EXPECT_NE(told.find("Installed net.quillfen.morrowbell2lite " + controlField("Version")), std::string::npos)
        << told;

    EXPECT_TRUE(
        fs::is_regular_file(device::resolve("/Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib")));
    // BackBoardServices must come from the device's install, since the listing test above shows
    // the package holds none of it.
    EXPECT_TRUE(fs::is_regular_file(
        device::resolve("/System/Library/PrivateFrameworks/BackBoardServices.framework/BackBoardServices")));
    std::string files = simtest::fileText(device::resolve("/var/lib/dpkg/info/net.quillfen.morrowbell2lite.list"));
    EXPECT_NE(files.find("/Library/PreferenceBundles/Morrowbell2Lite.bundle/Morrowbell2Lite\n"), std::string::npos)
        << files;

    // dpkg -l writes to /tmp/packages, and the listing is read back from there through
    // device::resolve.
    ASSERT_EQ(libsystem::system("/usr/bin/dpkg -l >/tmp/packages"), 0);
    std::string listed = simtest::fileText(device::resolve("/tmp/packages"));
    for (const char* name : {"net.quillfen.morrowbell2lite", "mobilesubstrate", "preferenceloader"})
        EXPECT_NE(listed.find(std::string("ii  ") + name + " "), std::string::npos) << name << "\n" << listed;
}

}  // namespace

// Files that are not what they seem: a named pipe where a file should be, a
// symlink that points out of the device.
#include "foundation_test.h"

#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/message.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using DeviceFiles = FoundationTest;

constexpr const char* settings = "/var/mobile/Library/Preferences/com.example.plist";

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of this machine beside the device root, outside it.
class HostFolder {
public:
    explicit HostFolder(const fs::path& deviceRoot) : path_(deviceRoot.string() + "-host") {
        fs::create_directories(path_);
    }
    ~HostFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Every way of reading a file answers as for a missing one, at once: no
// writer ever opens the pipe.
TEST_F(DeviceFiles, ANamedPipeReadsAsAMissingFile) {
    ASSERT_EQ(::mkfifo(device::resolve(settings).c_str(), 0644), 0);
    objc::Strong<NSString> path = NSStringFromStd(settings);
    EXPECT_EQ(msg(objc_getClass("NSDictionary"), "dictionaryWithContentsOfFile:"_sel, path.get()), nil);
    EXPECT_EQ(msg(objc_getClass("NSArray"), "arrayWithContentsOfFile:"_sel, path.get()), nil);
    EXPECT_EQ(msg(objc_getClass("NSData"), "dataWithContentsOfFile:"_sel, path.get()), nil);
}

id readSettings() {
    return msg(objc_getClass("NSDictionary"), "dictionaryWithContentsOfFile:"_sel, NSStringFromStd(settings).get());
}

bool writeSettings(bool atomically) {
    return msg<BOOL>(NSDictionaryWithEntries({{"written"_ns, "yes"_ns}}), "writeToFile:atomically:"_sel,
                     NSStringFromStd(settings).get(), atomically);
}

// A planted symlink can lead anywhere on the phone but never off it: a
// file it names outside is read and written inside the device root instead.
TEST_F(DeviceFiles, ASymlinkNeverLeadsOutOfTheDevice) {
    HostFolder host(root.path());
    const fs::path hostFile = host.path() / "secret.plist";
    const std::string hostText = "<plist><dict><key>secret</key><true/></dict></plist>";
    const fs::path inside = root.path() / hostFile.relative_path();
    const fs::path link = device::resolve(settings);
    const struct {
        fs::path target;
        bool atomically;
    } cases[] = {
        {hostFile, false},
        {hostFile, true},
        {"../../../../../../../../.." / hostFile.relative_path(), false},
        {"../../../../../../../../.." / hostFile.relative_path(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string() + (c.atomically ? ", atomically" : ""));
        std::ofstream(hostFile, std::ios::trunc) << hostText;
        fs::remove(inside);
        fs::remove(link);
        fs::create_symlink(c.target, link);

        EXPECT_EQ(readSettings(), nil);
        fs::create_directories(inside.parent_path());
        EXPECT_TRUE(writeSettings(c.atomically));
        EXPECT_EQ(textOf(hostFile), hostText);
        EXPECT_NE(textOf(inside).find("written"), std::string::npos);
        EXPECT_NE(readSettings(), nil);
    }
}

// A phone path that climbs with ".." stops at the device root, however the
// file is opened: "/.." is "/" on the phone as anywhere.
TEST_F(DeviceFiles, DotDotNeverLeadsOutOfTheDevice) {
    HostFolder host(root.path());
    const std::string hostText = "<plist><dict><key>secret</key><true/></dict></plist>";
    std::ofstream(host.path() / "secret.plist") << hostText;
    const std::string climb = "/../" + host.path().filename().string() + "/secret.plist";
    for (const std::string& path : {climb, "/var/mobile/../../.." + climb.substr(3), "/var/.." + climb}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(msg(objc_getClass("NSDictionary"), "dictionaryWithContentsOfFile:"_sel, NSStringFromStd(path).get()),
                  nil);
        EXPECT_EQ(msg(objc_getClass("NSData"), "dataWithContentsOfFile:"_sel, NSStringFromStd(path).get()), nil);
    }
    // The same name inside the device is what such a path finds.
    const fs::path inside = root.path() / host.path().filename() / "secret.plist";
    fs::create_directories(inside.parent_path());
    std::ofstream(inside) << hostText;
    EXPECT_NE(msg(objc_getClass("NSDictionary"), "dictionaryWithContentsOfFile:"_sel, NSStringFromStd(climb).get()),
              nil);
}

}  // namespace

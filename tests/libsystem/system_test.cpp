#include <libsystem/system.h>

#include <device/device_root.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& phonePath) {
    std::ifstream in(device::resolve(phonePath));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class System : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    void writeStatus(const std::string& contents) {
        std::filesystem::create_directories(device::resolve("/var/lib/dpkg"));
        std::ofstream(device::resolve("/var/lib/dpkg/status")) << contents;
        std::filesystem::create_directories(device::resolve("/tmp"));
    }
};

TEST_F(System, DpkgListsTheInstalledPackagesIntoTheDevicesFile) {
    writeStatus("Package: com.example.one\nStatus: install ok installed\nVersion: 1.2\nDescription: First\n\n"
                "Package: com.example.gone\nStatus: deinstall ok config-files\nVersion: 0.1\n");
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l >/tmp/list.log"), 0);
    std::string list = readFile("/tmp/list.log");
    EXPECT_EQ(list.rfind("Desired=", 0), 0u);
    EXPECT_NE(list.find("ii  com.example.one"), std::string::npos);
    EXPECT_NE(list.find("1.2"), std::string::npos);
    EXPECT_NE(list.find("un  com.example.gone"), std::string::npos);
}

TEST_F(System, WithoutAStatusFileOnlyTheHeaderIsWritten) {
    std::filesystem::create_directories(device::resolve("/tmp"));
    EXPECT_EQ(libsystem::system("/usr/bin/dpkg -l > /tmp/list.log"), 0);
    std::string list = readFile("/tmp/list.log");
    EXPECT_NE(list.find("+++-"), std::string::npos);
    EXPECT_EQ(list.find("ii "), std::string::npos);
}

TEST_F(System, UnknownProgramsAndBadLines) {
    std::filesystem::create_directories(device::resolve("/tmp"));
    struct Case {
        const char* command;
        int status;
    };
    for (Case c : {Case{"/bin/ls -l >/tmp/out.log", 127}, Case{"dpkg -l >/tmp/out.log", 127}, Case{"", 2},
                   Case{"/usr/bin/dpkg -l >", 2}, Case{"/usr/bin/dpkg -l >/nowhere/out.log", 2}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(libsystem::system(c.command), c.status);
        EXPECT_FALSE(std::filesystem::exists(device::resolve("/tmp/out.log")));
    }
    EXPECT_NE(libsystem::system(nullptr), 0);
}

}  // namespace

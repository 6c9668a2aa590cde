/*
 * Tests substrate::loadInjectedLibraries against a temporary device root. A library in the
 * injection folder loads only when the property list of the same name beside it holds a filter
 * that matches the identity set for the process. The fixture copies the test probe in as
 * Probe.dylib, and each case rewrites Probe.plist. The loader answers the names of the libraries
 * it loaded, without their extension. Filters are read in the old-style and in the XML
 * property-list forms.
 */
#include <substrate/loader.h>

#include <device/device_root.h>
#include <device/process_identity.h>
#include <device/system_log.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The system shell, with a library beside the filter that each case writes.
class Injection : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    // This member starts after root, since members start in declaration order, so the path is
    // resolved inside the temporary root.
    std::filesystem::path folder = device::resolve(substrate::injectionFolder);

    void SetUp() override {
        // Filters compare Bundles against the first value and Executables against the second.
        device::setProcessIdentity("com.apple.springboard", "SpringBoard");
        std::filesystem::create_directories(folder);
        // INJECTION_PROBE is the path of the probe library on this machine, supplied by the build.
        std::filesystem::copy_file(INJECTION_PROBE, folder / "Probe.dylib");
    }
    std::vector<std::string> injectWith(const char* filter) {
        // trunc makes each case replace the previous filter rather than append to it.
        std::ofstream(folder / "Probe.plist", std::ios::trunc) << filter;
        return substrate::loadInjectedLibraries();
    }
};

// Every list present must name the app, or one of them with Mode "Any"; a
// filter that names nothing, or holds a value of the wrong type anywhere,
// loads nothing.
TEST_F(Injection, TheFilterDecidesWhetherTheLibraryLoads) {
    // By default every list present must match. Bundles naming springboard with Executables naming
    // "Other" fails, while Mode = Any lets one match suffice. An empty Bundles list with
    // Executables SpringBoard fails, but passes with Mode = Any. Matching is case-sensitive. A
    // value of the wrong type rejects the filter even when Mode = Any would otherwise let it pass.
    struct Case {
        const char* filter;
        bool loads;
    } cases[] = {
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.mobiletimer", "com.apple.springboard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.mobiletimer" ); }; })", false},
        {R"({ Filter = { Bundles = ( "COM.APPLE.SPRINGBOARD" ); }; })", false},
        {R"({ Filter = { Executables = ( "SpringBoard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = ( "Other" ); }; })", false},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = ( "Other" ); Mode = Any; }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = ( "SpringBoard" ); Mode = All; }; })",
         true},
        {R"({ Filter = { Bundles = ( ); }; })", false},
        {R"({ Filter = { Bundles = ( ); Executables = ( SpringBoard ); }; })", false},
        {R"({ Filter = { Bundles = ( ); Executables = ( SpringBoard ); Mode = Any; }; })", true},
        {R"({ Filter = { }; })", false},
        {R"({ Bundles = ( "com.apple.springboard" ); })", false},
        {R"(( "com.apple.springboard" ))", false},
        {R"({ Filter = ( "com.apple.springboard" ); })", false},
        // Values of the wrong type.
        {R"({ Filter = { Bundles = "com.apple.springboard"; }; })", false},
        {R"({ Filter = { Bundles = "com.apple.mobiletimer"; Executables = ( SpringBoard ); }; })", false},
        {R"({ Filter = { Bundles = "com.apple.mobiletimer"; Executables = ( SpringBoard ); Mode = Any; }; })", false},
        {R"({ Filter = { Bundles = { com.apple.springboard = YES; }; Executables = ( SpringBoard ); }; })", false},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = SpringBoard; Mode = Any; }; })", false},
        {R"({ Filter = { Bundles = ( "com.apple.springboard", <00> ); }; })", false},
        {R"({ Filter = { Bundles = ( ( "com.apple.springboard" ) ); Executables = ( SpringBoard ); Mode = Any; }; })",
         false},
        {R"({ Filter = { Executables = ( SpringBoard ); Mode = ( Any ); }; })", false},
        {R"(<?xml version="1.0"?><plist><dict><key>Filter</key><dict><key>Bundles</key><array><string>com.apple.springboard</string></array></dict></dict></plist>)",
         true},
        {R"(<?xml version="1.0"?><plist><dict><key>Filter</key><dict><key>Bundles</key><array><integer>1</integer></array><key>Executables</key><array><string>SpringBoard</string></array><key>Mode</key><string>Any</string></dict></dict></plist>)",
         false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        // Expect ["Probe"] when the filter matches, otherwise an empty list.
        if (c.loads) expected.push_back("Probe");
        EXPECT_EQ(injectWith(c.filter), expected) << c.filter;
    }
}

// A library is looked for on the phone: a symlink in the injection folder
// that names a library of this machine leads nowhere.
TEST_F(Injection, ALibraryIsFoundOnThePhoneOnly) {
    std::filesystem::remove(folder / "Probe.dylib");
    // The link holds this machine's absolute path. Resolved inside the phone root it names
    // nothing, so nothing loads.
    std::filesystem::create_symlink(std::filesystem::absolute(INJECTION_PROBE), folder / "Probe.dylib");
    EXPECT_TRUE(injectWith(R"({ Filter = { Executables = ( SpringBoard ); }; })").empty());

    std::filesystem::create_directories(device::resolve("/usr/lib"));
    std::filesystem::copy_file(INJECTION_PROBE, device::resolve("/usr/lib/probe.dylib"));
    std::filesystem::remove(folder / "Probe.dylib");
    // This link names a path of the phone, which resolves to the copy under the root's /usr/lib.
    // The name answered comes from the link, "Probe", not from the target, "probe".
    std::filesystem::create_symlink("/usr/lib/probe.dylib", folder / "Probe.dylib");
    EXPECT_EQ(injectWith(R"({ Filter = { Executables = ( SpringBoard ); }; })"), std::vector<std::string>{"Probe"});
}

TEST(Loader, LoadsNothingForAFilterThatDoesNotParseOrALibraryThatIsMissing) {
    // This test has no fixture, so the folder holds no Probe and only the two broken pairs are
    // offered.
    device::TemporaryRoot root;
    device::setProcessIdentity("com.apple.springboard", "SpringBoard");
    auto folder = device::resolve(substrate::injectionFolder);
    std::filesystem::create_directories(folder);
    // The filter is cut off mid-list, so it cannot parse.
    std::ofstream(folder / "Broken.plist") << "{ Filter = { Bundles = ( ";
    std::ofstream(folder / "Missing.plist") << R"({ Filter = { Bundles = ( "com.apple.springboard" ); }; })";
    // The filter matches, but the file beside it is text and not a library.
    std::ofstream(folder / "Missing.dylib") << "not a library";
    EXPECT_TRUE(substrate::loadInjectedLibraries().empty());
}

// A pipe where the library should be is passed over at once, with the
// loader's error in the system log, and the next library still loads.
TEST_F(Injection, APipeInPlaceOfALibraryIsPassedOver) {
    std::ofstream(folder / "Aardvark.plist") << R"({ Filter = { Executables = ( SpringBoard ); }; })";
    // Opening a FIFO for reading waits for a writer. The test can only return, and reach Probe, if
    // the loader passes over the pipe without waiting on it.
    ASSERT_EQ(::mkfifo((folder / "Aardvark.dylib").c_str(), 0644), 0);
    EXPECT_EQ(injectWith(R"({ Filter = { Executables = ( SpringBoard ); }; })"), std::vector<std::string>{"Probe"});
    std::vector<std::string> log = device::systemLogLines();
    // The error names the library without its extension, as the loaded names do.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& line) { return line.ends_with("MS:Error: cannot load Aardvark"); }));
}

}  // namespace

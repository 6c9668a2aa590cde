#include <substrate/loader.h>

#include <Foundation/NSPropertyList.h>
#include <device/device_root.h>
#include <device/process_identity.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Filters, MatchTheAppByBundleOrExecutable) {
    struct Case {
        const char* filter;
        bool matches;
    } cases[] = {
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.mobiletimer", "com.apple.springboard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.mobiletimer" ); }; })", false},
        {R"({ Filter = { Executables = ( "SpringBoard" ); }; })", true},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = ( "Other" ); }; })", false},
        {R"({ Filter = { Bundles = ( "com.apple.springboard" ); Executables = ( "Other" ); Mode = Any; }; })", true},
        {R"({ Filter = { Bundles = "com.apple.springboard"; }; })", false},
        {R"({ Filter = { }; })", false},
        {R"({ Bundles = ( "com.apple.springboard" ); })", false},
        {R"(( "com.apple.springboard" ))", false},
        {R"(<?xml version="1.0"?><plist><dict><key>Filter</key><dict><key>Bundles</key><array><string>com.apple.springboard</string></array></dict></dict></plist>)", true},
    };
    for (const Case& c : cases) {
        auto filter = NSPropertyListFromBytes(c.filter);
        EXPECT_EQ(substrate::filterMatches(filter, "com.apple.springboard", "SpringBoard"), c.matches) << c.filter;
    }
}

TEST(Loader, LoadsNothingForAFilterThatDoesNotParseOrALibraryThatIsMissing) {
    device::TemporaryRoot root;
    device::setProcessIdentity("com.apple.springboard", "SpringBoard");
    auto folder = device::resolve(substrate::injectionFolder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Broken.plist") << "{ Filter = { Bundles = ( ";
    std::ofstream(folder / "Missing.plist") << R"({ Filter = { Bundles = ( "com.apple.springboard" ); }; })";
    std::ofstream(folder / "Missing.dylib") << "not a library";
    EXPECT_TRUE(substrate::loadInjectedLibraries().empty());
}

}  // namespace

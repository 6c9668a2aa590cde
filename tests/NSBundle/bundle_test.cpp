/*
 * Tests NSBundle against a real folder in the fixture's temporary device root. It covers which
 * paths bundleWithPath: accepts and how Info.plist supplies the identity and is reread.
 * principalClass must go through an installable loader and then look the class up by name.
 * pathForResource:ofType: must search the folder and then .lproj folders chosen by the Language
 * setting, and mainBundle must follow the path the host sets. Most tests use the fixture's
 * uncached bundle(), so each call sees the files as they are at that moment.
 */
#include "bundle_fixture.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/settings.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/runtime.h>

#include <optional>
#include <vector>

namespace {

using Bundle = BundleTest;

Class bundleClass() {
    return objc_getClass("NSBundle");
}

std::optional<std::string> pathOf(id bundle) {
    // A nil bundle maps to nullopt, so the cases table can express "no bundle" and compare with
    // EXPECT_EQ.
    if (!bundle) return std::nullopt;
    return StdStringFromNSString(msg(bundle, "bundlePath"_sel));
}

void writeInfo(std::initializer_list<std::pair<id, id>> entries) {
    // Writes a real XML property list, so the bundle parses the same format a shipped bundle
    // carries; the dereference assumes serialization succeeds.
    writeBundleFile("Info.plist",
                    *NSPropertyListToBytes(NSDictionaryWithEntries(entries), NSPropertyListXMLFormat_v1_0));
}

TEST_F(Bundle, OpensOnlyAFolderThatExists) {
    writeBundleFile("Info.plist", "<plist><dict/></plist>");
    const std::string folder(bundleFolder);
    const struct {
        std::string path;
        std::optional<std::string> bundlePath;
    } cases[] = {
        {folder, folder},
        {folder + "/", folder},
        {"/Library/PreferenceBundles/Missing.bundle", std::nullopt},
        {folder + "/Info.plist", std::nullopt},
        {"", std::nullopt},
    };
    // A trailing slash is dropped from the stored path. A file inside the bundle, a missing folder
    // and the empty string all yield no bundle.
    for (const auto& c : cases) {
        id bundle = msg(bundleClass(), "bundleWithPath:"_sel, NSStringFromStd(c.path));
        EXPECT_EQ(pathOf(bundle), c.bundlePath) << c.path;
    }
    // A nil path yields nil as well.
    EXPECT_EQ(msg(bundleClass(), "bundleWithPath:"_sel, nil), nil);
}

TEST_F(Bundle, ReadsItsIdentityFromInfoPlist) {
    // With no Info.plist yet, both lookups give nil rather than empty values.
    EXPECT_EQ(msg(bundle(), "infoDictionary"_sel), nil);
    EXPECT_EQ(msg(bundle(), "bundleIdentifier"_sel), nil);

    writeInfo({{"CFBundleIdentifier"_ns, "com.example.chimes"_ns}, {"NSPrincipalClass"_ns, "ChimesController"_ns}});
    objc::Strong<NSBundle> chimes = bundle();
    EXPECT_EQ(StdStringFromNSString(msg(chimes, "bundleIdentifier"_sel)), "com.example.chimes");
    EXPECT_EQ(StdStringFromNSString(msg(msg(chimes, "infoDictionary"_sel), "objectForKey:"_sel, "NSPrincipalClass"_ns)),
              "ChimesController");

    // chimes was created before this write, so the nil shows that infoDictionary rereads the file
    // on each call and gives nil when it cannot parse it, not the earlier contents.
    writeBundleFile("Info.plist", "not a property list {");
    EXPECT_EQ(msg(chimes, "infoDictionary"_sel), nil);
}

TEST_F(Bundle, PrincipalClassIsLookedUpByNameAfterLoading) {
    std::vector<std::string> loaded;
    bool loads = true;
    // Records every bundle it is asked to load and returns whether loading worked.
    // ChimesController is registered only on success, so the class exists only after a successful
    // load.
    NSBundleSetLoader([&](id loading) {
        loaded.push_back(*pathOf(loading));
        // The executable defines the class as it is loaded.
        if (loads) objc::ClassBuilder<>("ChimesController", objc::rootClass()).registerClass();
        return loads;
    });

    // Without Info.plist, or without NSPrincipalClass, the loader is never called, as
    // loaded.empty() confirms below.
    EXPECT_EQ(msg<Class>(bundle(), "principalClass"_sel), nullptr) << "no Info.plist";
    writeInfo({{"CFBundleIdentifier"_ns, "com.example.chimes"_ns}});
    EXPECT_EQ(msg<Class>(bundle(), "principalClass"_sel), nullptr) << "no NSPrincipalClass";
    EXPECT_TRUE(loaded.empty());

    writeInfo({{"NSPrincipalClass"_ns, "ChimesController"_ns}});
    loads = false;
    EXPECT_EQ(msg<Class>(bundle(), "principalClass"_sel), nullptr) << "executable failed to load";
    // load passes on the loader's false result.
    EXPECT_FALSE(msg<BOOL>(bundle(), "load"_sel));
    loads = true;
    Class principal = msg<Class>(bundle(), "principalClass"_sel);
    ASSERT_NE(principal, nullptr);
    EXPECT_STREQ(class_getName(principal), "ChimesController");
    // Three calls: the failed principalClass, the explicit load, and the successful
    // principalClass, each with the bundle folder's path.
    EXPECT_EQ(loaded, std::vector<std::string>(3, std::string(bundleFolder)));

    // ChimesController is registered by now, but a name with no class still yields nil after
    // loading.
    writeInfo({{"NSPrincipalClass"_ns, "NoSuchController"_ns}});
    EXPECT_EQ(msg<Class>(bundle(), "principalClass"_sel), nullptr);
}

TEST_F(Bundle, LoadsWithoutALoader) {
    // With no loader installed, load reports success.
    EXPECT_TRUE(msg<BOOL>(bundle(), "load"_sel));
}

TEST_F(Bundle, FindsResourcesInItsFolderThenInItsLocalizations) {
    // Title.png exists both at the top and in en.lproj, and Header.png in both en and de, so the
    // cases can show the search order.
    const char* const files[] = {"Info.plist",
                                 "icon.png",
                                 "Title.png",
                                 "en.lproj/Title.png",
                                 "en.lproj/Header.png",
                                 "de.lproj/Header.png",
                                 "Base.lproj/Footer.png",
                                 "Makefile"};
    // In the expected results the top folder wins first. An unset Language finds en.lproj, and a
    // language without a folder (fr) falls back to en.lproj. A file only in Base.lproj is found
    // there. A name with a nil or empty type, or a type with a leading dot, resolves the same
    // file.
    const std::string folder(bundleFolder);
    const struct {
        const char* language;  // none: never set
        NSString* name;
        NSString* type;
        std::optional<std::string> found;  // inside the bundle folder
    } cases[] = {
        {nullptr, "Info"_ns, "plist"_ns, "/Info.plist"},
        {nullptr, "Info.plist"_ns, nil, "/Info.plist"},
        {nullptr, "Info.plist"_ns, ""_ns, "/Info.plist"},
        {nullptr, "icon"_ns, ".png"_ns, "/icon.png"},
        {nullptr, "Makefile"_ns, nil, "/Makefile"},
        {nullptr, "Title"_ns, "png"_ns, "/Title.png"},  // the folder itself comes first
        {nullptr, "Header"_ns, "png"_ns, "/en.lproj/Header.png"},
        {"de", "Header"_ns, "png"_ns, "/de.lproj/Header.png"},
        {"fr", "Header"_ns, "png"_ns, "/en.lproj/Header.png"},
        {"de", "Footer"_ns, "png"_ns, "/Base.lproj/Footer.png"},
        {nullptr, "icon"_ns, "jpg"_ns, std::nullopt},
        {nullptr, "missing"_ns, nil, std::nullopt},
        {nullptr, nil, "png"_ns, std::nullopt},
    };
    // Each case gets a fresh nested TemporaryRoot and rewrites the files, so one case's Language
    // setting cannot reach the next.
    for (const auto& c : cases) {
        device::TemporaryRoot device;
        for (const char* file : files) writeBundleFile(file, "x");
        if (c.language) device::setSetting("Language", c.language);
        id path = msg(bundle(), "pathForResource:ofType:"_sel, c.name, c.type);
        std::optional<std::string> found;
        // Only a non-nil path is converted, so not found compares as nullopt.
        if (path) found = StdStringFromNSString(path);
        EXPECT_EQ(found, c.found ? std::optional(folder + *c.found) : std::nullopt)
            << StdStringFromNSString(c.name) << " . " << StdStringFromNSString(c.type) << " in "
            << (c.language ? c.language : "(unset)");
    }
}

TEST_F(Bundle, MainBundleIsTheFolderTheHostNames) {
    // Before the host names a path, mainBundle is nil.
    EXPECT_EQ(msg(bundleClass(), "mainBundle"_sel), nil);
    writeInfo({{"CFBundleIdentifier"_ns, "com.example.chimes"_ns}});
    // Info.plist is written first, so the identifier check shows mainBundle reads from the named
    // folder.
    NSBundleSetMainBundlePath(bundleFolder);
    id main = msg(bundleClass(), "mainBundle"_sel);
    EXPECT_EQ(pathOf(main), std::string(bundleFolder));
    EXPECT_EQ(StdStringFromNSString(msg(main, "bundleIdentifier"_sel)), "com.example.chimes");
}

}  // namespace

/*
 * Tests the shared localizer object of the injected library against an English string table. SetUp
 * writes that table under the device root, then injects the library, then fetches the shared
 * instance, so every test sees the same keys. The tests check plain key lookups, including keys or
 * tables with no entry. They also check that specifier names, title dictionaries and footer text
 * are rewritten in place. A separate test injects without the settings bundle and expects nil
 * results instead.
 */
#include "phone_process.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <device/device_root.h>
#include <objc/message.h>

#include <gtest/gtest.h>

#include <fstream>

namespace testing_support {
namespace {

// Each test gets a fresh phone process and a fresh string table from SetUp.
class Localizer : public ::testing::Test {
protected:
    PhoneProcess phone;
    id localizer = nil;

    void SetUp() override {
        // "Settings" is both a value and a key, so a second localizing pass, which looks up
        // already translated texts, gives a result distinct from the first.
        std::ofstream(device::resolve("/Library/PreferenceBundles/Morrowbell2Lite.bundle/en.lproj/Localizable.strings"))
            << "\"TITLE\" = \"Settings\";\n\"ON\" = \"Yes\";\n\"OFF\" = \"No\";\n\"FOOT\" = \"Small print\";\n"
               "\"Settings\" = \"Settings again\";\n";
        phone.inject();
        localizer = msg(objc_getClass("MB2Localizer"), "sharedLocalizer"_sel);
    }

    // adopt takes over the reference that alloc/init returns, so the Strong owns the specifier;
    // name may be nil.
    objc::Strong<objc_object> specifier(id name) {
        auto s = objc::adopt(msg(msg(PSSpecifier::cls(), "alloc"_sel), "init"_sel));
        msg<void>(s, "setName:"_sel, name);
        return s;
    }
};

TEST_F(Localizer, IsOneSharedInstanceThatLooksKeysUp) {
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(msg(objc_getClass("MB2Localizer"), "sharedLocalizer"_sel), localizer);
    EXPECT_TRUE(NSStringEquals(msg(localizer, "localizedStringForKey:inTable:"_sel, "TITLE"_ns, nil), "Settings"));
    // A key with no entry comes back as itself.
    EXPECT_TRUE(NSStringEquals(msg(localizer, "localizedStringForKey:"_sel, "MISSING"_ns), "MISSING"));
    // A table other than the default has no strings here, so the key is returned unchanged.
    EXPECT_TRUE(NSStringEquals(msg(localizer, "localizedStringForKey:inTable:"_sel, "TITLE"_ns, "Other"_ns), "TITLE"));
}

TEST_F(Localizer, LocalizesSpecifiersInPlace) {
    auto named = specifier("TITLE"_ns);
    msg<void>(
        named, "setTitleDictionary:"_sel,
        NSDictionaryWithEntries({{NSNumberWithInteger(0).get(), "OFF"_ns}, {NSNumberWithInteger(1).get(), "ON"_ns}})
            .get());
    // With no name, the name must stay nil while the footerText property is still translated and
    // the empty short title dictionary is left in place.
    auto anonymous = specifier(nil);
    msg<void>(anonymous, "setProperty:forKey:"_sel, "FOOT"_ns, "footerText"_ns);
    msg<void>(anonymous, "setShortTitleDictionary:"_sel, NSDictionaryWithEntries({}).get());
    // This name has no entry, so it must come back unchanged.
    auto plain = specifier("Unknown text"_ns);
    auto specifiers = NSArrayWithObjects({named.get(), anonymous.get(), plain.get()});
    id originalTitles = msg(named, "titleDictionary"_sel);

    // The same array object is returned, not a copy.
    EXPECT_EQ(msg(localizer, "localizedSpecifiersForSpecifiers:"_sel, specifiers.get()), specifiers.get());
    EXPECT_TRUE(NSStringEquals(msg(named, "name"_sel), "Settings"));
    id titles = msg(named, "titleDictionary"_sel);
    EXPECT_NE(titles, originalTitles);
    EXPECT_TRUE(NSStringEquals(msg(titles, "objectForKey:"_sel, NSNumberWithInteger(0).get()), "No"));
    EXPECT_TRUE(NSStringEquals(msg(titles, "objectForKey:"_sel, NSNumberWithInteger(1).get()), "Yes"));
    EXPECT_EQ(msg<NSUInteger>(titles, "count"_sel), 2u);
    // A specifier that had no short title dictionary still has none afterwards.
    EXPECT_EQ(msg(named, "shortTitleDictionary"_sel), nullptr);
    EXPECT_EQ(msg(anonymous, "name"_sel), nullptr);
    EXPECT_TRUE(NSStringEquals(msg(anonymous, "propertyForKey:"_sel, "footerText"_ns), "Small print"));
    id shortTitles = msg(anonymous, "shortTitleDictionary"_sel);
    ASSERT_NE(shortTitles, nullptr);
    EXPECT_EQ(msg<NSUInteger>(shortTitles, "count"_sel), 0u);
    EXPECT_TRUE(NSStringEquals(msg(plain, "name"_sel), "Unknown text"));

    // A second pass looks the texts up again as keys.
    id into = nil;
    // This variant hands the array back through the out pointer instead of returning it.
    msg<void>(localizer, "loadLocalizedSpecifiersForSpecifiers:intoArray:"_sel, specifiers.get(), &into);
    EXPECT_EQ(into, specifiers.get());
    EXPECT_TRUE(NSStringEquals(msg(named, "name"_sel), "Settings again"));
    EXPECT_TRUE(NSStringEquals(
        msg(msg(named, "titleDictionary"_sel), "objectForKey:"_sel, NSNumberWithInteger(0).get()), "No"));
}

TEST(LocalizerWithoutBundle, GivesNoText) {
    PhoneOptions options;
    options.withSettingsBundle = false;
    PhoneProcess phone(options);
    phone.inject();
    id localizer = msg(objc_getClass("MB2Localizer"), "sharedLocalizer"_sel);
    EXPECT_EQ(msg(localizer, "localizationBundle"_sel), nullptr);
    EXPECT_EQ(msg(localizer, "localizedStringForKey:"_sel, "TITLE"_ns), nullptr);
}

}  // namespace
}  // namespace testing_support

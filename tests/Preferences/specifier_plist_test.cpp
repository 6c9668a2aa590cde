/*
 * Tests that PSSpecifiersFromPlist turns each dictionary in a plist's "items" array into a
 * PSSpecifier aimed at a given target. Each test builds a small XML plist in memory with plist(),
 * converts it with the fixture's target, and unpacks the resulting array with NSArrayElements. The
 * tests check the cell type, name and target for each kind of cell, that every plist key stays
 * reachable as a property, and that validValues pair with validTitles and shortTitles. They also
 * cover a detail class that does not exist and a plist with no items.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <Preferences/PSSpecifierPlist.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Places the given fragment, zero or more array elements, as the "items" array of a top-level
// dictionary, which is the shape PSSpecifiersFromPlist reads.
objc::Strong<objc_object> plist(const std::string& items) {
    return NSPropertyListFromBytes("<plist version=\"1.0\"><dict><key>items</key><array>" + items +
                                   "</array></dict></plist>");
}

// Converts to std::string so EXPECT_EQ can compare the value by content and print it on failure.
std::string text(id object) {
    return StdStringFromNSString(object);
}

class SpecifierPlist : public ::testing::Test {
protected:
    // Declared before target, so the pool is built first and drained last, after the target has
    // been released.
    objc::AutoreleasePool pool;
    // adopt takes over the reference that new returns, so the handle releases the object when the
    // fixture is destroyed.
    objc::Strong<objc_object> target = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
};

TEST_F(SpecifierPlist, EveryEntryBecomesASpecifierOfItsCellType) {
    struct Case {
        const char* cell;
        NSInteger type;
    };
    // PSNoSuchCell names no known cell and is expected back as PSGroupCell.
    const Case cases[] = {
        {"PSGroupCell", PSGroupCell},       {"PSSwitchCell", PSSwitchCell}, {"PSLinkCell", PSLinkCell},
        {"PSLinkListCell", PSLinkListCell}, {"PSButtonCell", PSButtonCell}, {"PSStaticTextCell", PSStaticTextCell},
        {"PSSliderCell", PSSliderCell},     {"PSNoSuchCell", PSGroupCell},
    };
    std::string items;
    // Each entry's label repeats its cell name, so the name check below can tell the specifiers
    // apart and confirm that output order matches input order.
    for (const Case& c : cases)
        items += std::string("<dict><key>cell</key><string>") + c.cell + "</string><key>label</key><string>" + c.cell +
                 "</string></dict>";
    // A bare string in the array is not an entry and must be skipped, so the output count stays at
    // the number of cases, 8, not 9.
    items += "<string>not an entry</string>";
    std::vector<objc::Strong<objc_object>> specifiers = NSArrayElements(PSSpecifiersFromPlist(plist(items), target));

    // ASSERT rather than EXPECT, because the loop below indexes specifiers by case and would read
    // past the end if an entry were lost.
    ASSERT_EQ(specifiers.size(), std::size(cases)) << "entries that are no dictionaries are left out";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].cell);
        EXPECT_EQ(msg<NSInteger>(specifiers[i], "cellType"_sel), cases[i].type);
        EXPECT_EQ(text(msg(specifiers[i], "name"_sel)), cases[i].cell);
        // The target is compared by pointer identity, not equality.
        EXPECT_EQ(msg(specifiers[i], "target"_sel), target.get());
    }
}

TEST_F(SpecifierPlist, KeepsEveryKeyAndBuildsTitlesFromTheValidValues) {
    std::vector<objc::Strong<objc_object>> specifiers = NSArrayElements(PSSpecifiersFromPlist(plist(R"(
        <dict><key>cell</key><string>PSLinkListCell</string><key>label</key><string>Snooze</string>
              <key>key</key><string>snooze</string><key>default</key><integer>9</integer>
              <key>defaults</key><string>com.example.alarms</string>
              <key>PostNotification</key><string>com.example.alarms/changed</string>
              <key>detail</key><string>PSListItemsController</string>
              <key>id</key><string>snoozeList</string>
              <key>footerText</key><string>Minutes.</string>
              <key>action</key><string>pick:</string>
              <key>validValues</key><array><integer>5</integer><integer>9</integer></array>
              <key>validTitles</key><array><string>Five minutes</string><string>Nine minutes</string></array>
              <key>shortTitles</key><array><string>5</string><string>9</string></array></dict>)"),
                                                                                              target));
    ASSERT_EQ(specifiers.size(), 1u);
    id specifier = specifiers[0];
    struct Property {
        const char* key;
        std::string value;
    };
    // Each string-valued key, including cell and label, is read back through propertyForKey: under
    // its plist key.
    for (const Property& p : {Property{"key", "snooze"},
                              {"defaults", "com.example.alarms"},
                              {"PostNotification", "com.example.alarms/changed"},
                              {"detail", "PSListItemsController"},
                              {"footerText", "Minutes."},
                              {"action", "pick:"},
                              {"label", "Snooze"},
                              {"cell", "PSLinkListCell"}})
        EXPECT_EQ(text(msg(specifier, "propertyForKey:"_sel, NSStringFromStd(p.key).get())), p.value) << p.key;
    // default is an integer in the plist, so it is read back through integerValue rather than as
    // text.
    EXPECT_EQ(msg<NSInteger>(msg(specifier, "propertyForKey:"_sel, "default"_ns), "integerValue"_sel), 9);
    EXPECT_EQ(text(msg(specifier, "identifier"_sel)), "snoozeList");
    // detail names a class that exists, so it resolves to that Class object.
    EXPECT_EQ(msg<Class>(specifier, "detailControllerClass"_sel), objc_getClass("PSListItemsController"));

    // validValues [5, 9] pair with validTitles and shortTitles by position, so key 9 maps to the
    // second title in each array. The key must be an NSNumber because the values were plist
    // integers.
    objc::Strong<NSNumber> nine = NSNumberWithInteger(9);
    EXPECT_EQ(text(msg(msg(specifier, "titleDictionary"_sel), "objectForKey:"_sel, nine.get())), "Nine minutes");
    EXPECT_EQ(text(msg(msg(specifier, "shortTitleDictionary"_sel), "objectForKey:"_sel, nine.get())), "9");
    EXPECT_EQ(NSArrayElements(msg(specifier, "values"_sel)).size(), 2u);
}

TEST_F(SpecifierPlist, ADetailThatNamesNoClassGivesNone) {
    std::vector<objc::Strong<objc_object>> specifiers = NSArrayElements(PSSpecifiersFromPlist(
        plist("<dict><key>cell</key><string>PSLinkCell</string><key>detail</key><string>NoSuchPage</string></dict>"),
        target));
    ASSERT_EQ(specifiers.size(), 1u);
    // A detail that names no class gives a nil class instead of failing the conversion.
    EXPECT_EQ(msg<Class>(specifiers[0], "detailControllerClass"_sel), nil);
    // Without validValues, no title dictionary is built.
    EXPECT_EQ(msg(specifiers[0], "titleDictionary"_sel), nil);
    // A dictionary with no items key yields no specifiers.
    EXPECT_TRUE(
        NSArrayElements(PSSpecifiersFromPlist(NSPropertyListFromBytes("<plist><dict/></plist>"), target)).empty());
}

}  // namespace

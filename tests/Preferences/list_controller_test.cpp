/*
 * Tests PSListController through a page class built at runtime. ChimesController loads
 * Chimes.plist from the main bundle that the SettingsPage fixture sets up, supplies its own header
 * view for section 0, and records reset: actions. Each test shows the page in a navigation
 * controller and reads its rows through the fixture. The checks cover group footers and headers
 * and stored values overriding plist defaults. Switch flips and list choices must write only their
 * key to the com.example.chimes preferences file and post their notification. They also cover
 * buttons, link cells, and reloading specifiers after the plist is rewritten.
 */
#include "settings_page_fixture.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSNumber.h>
#include <Preferences/PSListController.h>
#include <Preferences/PSSpecifier.h>

#include <string>
#include <vector>

namespace {

// Two groups; the second PSGroupCell has neither label nor footer. The switch and the link list
// share the com.example.chimes domain but post different notifications, which the tests tell
// apart.
constexpr const char* chimesPlist = R"(<dict>
  <key>title</key><string>Chimes</string>
  <key>items</key><array>
    <dict><key>cell</key><string>PSGroupCell</string><key>label</key><string>Sound</string>
          <key>footerText</key><string>Plays with the alarm.</string></dict>
    <dict><key>cell</key><string>PSSwitchCell</string><key>label</key><string>Enabled</string>
          <key>id</key><string>enabledSwitch</string>
          <key>key</key><string>enabled</string><key>default</key><true/>
          <key>defaults</key><string>com.example.chimes</string>
          <key>PostNotification</key><string>com.example.chimes/changed</string></dict>
    <dict><key>cell</key><string>PSLinkListCell</string><key>label</key><string>Tone</string>
          <key>key</key><string>tone</string><key>default</key><integer>1</integer>
          <key>defaults</key><string>com.example.chimes</string>
          <key>detail</key><string>PSListItemsController</string>
          <key>validValues</key><array><integer>0</integer><integer>1</integer><integer>2</integer></array>
          <key>validTitles</key><array><string>Bell</string><string>Harp</string><string>Gong</string></array>
          <key>PostNotification</key><string>com.example.chimes/tone</string></dict>
    <dict><key>cell</key><string>PSGroupCell</string></dict>
    <dict><key>cell</key><string>PSButtonCell</string><key>label</key><string>Reset</string>
          <key>action</key><string>reset:</string></dict>
    <dict><key>cell</key><string>PSLinkCell</string><key>label</key><string>More</string>
          <key>detail</key><string>ChimesMoreController</string></dict>
    <dict><key>cell</key><string>PSStaticTextCell</string><key>label</key><string>Version 1</string></dict>
  </array>
</dict>)";

// A page of the kind a settings bundle defines: it loads its plist into the
// "_specifiers" ivar itself, draws the first section's header, and answers
// its button.
struct ChimesController : PSListController {
    // Made on the first request for section 0 and kept, so the test can compare it with the view
    // the table holds.
    objc::Strong<UIView> header;
    // Names of the specifiers whose reset: action fired, in order.
    std::vector<std::string> resets;
};

// Fills _specifiers only while it is nil, so later calls return the same array until something
// clears the ivar.
NSArray* chimesSpecifiers(ChimesController* self, SEL) {
    Ivar ivar = class_getInstanceVariable(object_getClass(self), "_specifiers");
    // The loaded array is retained before it is stored, so the ivar holds its own reference.
    if (!object_getIvar(self, ivar))
        object_setIvar(
            self, ivar,
            objc_retain(msg(self, "loadSpecifiersFromPlistName:target:"_sel, "Chimes"_ns, static_cast<id>(self))));
    return static_cast<NSArray*>(object_getIvar(self, ivar));
}

UIView* chimesHeader(ChimesController* self, SEL sel, id table, NSInteger section) {
    // Other sections go to PSListController's own implementation, named explicitly as the
    // superclass start point for msgSuper.
    if (section != 0) return msgSuper<UIView*>(objc_getClass("ChimesController"), self, sel, table, section);
    if (!self->header) self->header = UIViewMake(UIView::cls(), CGRectMake(0, 0, 320, 80));
    return self->header;
}

void chimesReset(ChimesController* self, SEL, id specifier) {
    // Records the tapped specifier's name, so the test sees which button fired.
    self->resets.push_back(StdStringFromNSString(msg(specifier, "name"_sel)));
}

Class chimesController() {
    // Built once in a function-local static, so every test reuses the same registered classes
    // instead of registering the names again.
    static const Class cls = [] {
        // A subclass with no methods of its own, registered so the More row's detail name resolves
        // to a real class.
        objc::ClassBuilder<ChimesController>("ChimesMoreController", PSListController::cls()).registerClass();
        return objc::ClassBuilder<ChimesController>("ChimesController", PSListController::cls())
            .method("specifiers", &chimesSpecifiers)
            .method("tableView:viewForHeaderInSection:", &chimesHeader)
            .method("reset:", &chimesReset)
            .registerClass();
    }();
    return cls;
}

class ListController : public SettingsPage {
protected:
    // Writes the page plist before any test shows the page, because the specifiers method loads it
    // by name from the main bundle.
    ListController() { writePlist(std::string(pageBundle) + "/Chimes.plist", chimesPlist); }
    void showChimes() { show(chimesController()); }
    ChimesController* chimes() const {
        // Index 0 is the root page passed to show, even after detail pages are pushed over it.
        return static_cast<ChimesController*>(
            msg(msg(navigation, "viewControllers"_sel), "objectAtIndex:"_sel, NSUInteger{0}));
    }

    // The stored value; it stays alive with the test's pool.
    id stored(const char* key) const {
        objc::Strong<objc_object> contents = storedPreferences("com.example.chimes");
        // contents is released when this function returns, so the value is retained and handed to
        // the pool before that.
        return objc_autorelease(objc_retain(msg(contents, "objectForKey:"_sel, NSStringFromStd(key).get())));
    }
};

TEST_F(ListController, ShowsItsPlistAsGroupedRowsWithTitleFootersAndHeaders) {
    showChimes();
    EXPECT_EQ(StdStringFromNSString(msg(top(), "title"_sel)), "Chimes");
    // Group cells become sections, not rows. Tone shows Harp, the title for its default value 1,
    // and the switch shows its default true.
    std::vector<std::vector<PageRow>> expected{
        {{"Enabled", "", true}, {"Tone", "Harp"}},
        {{"Reset"}, {"More"}, {"Version 1"}},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(footer(0), "Plays with the alarm.");
    EXPECT_EQ(footer(1), "");
    // The first group's label serves as its header title.
    EXPECT_TRUE(NSStringEquals(msg(top(), "tableView:titleForHeaderInSection:"_sel, table(), NSInteger{0}), "Sound"));

    auto* tableView = static_cast<UITableView*>(table());
    ASSERT_EQ(tableView->headerViews.size(), 2u);
    EXPECT_EQ(tableView->headerViews[0].get(), chimes()->header.get()) << "the table asks the page for its headers";
    // Section 1 falls through to the superclass, which gives no view.
    EXPECT_EQ(tableView->headerViews[1].get(), nil);

    Ivar specifiersIvar = class_getInstanceVariable(PSListController::cls(), "_specifiers");
    // The accessor and the ivar hold the same array, so code that reads _specifiers directly sees
    // what the accessor loaded.
    EXPECT_EQ(object_getIvar(top(), specifiersIvar), msg(top(), "specifiers"_sel));
    EXPECT_NE(class_getInstanceVariable(PSListController::cls(), "_plistName"), nullptr);
    EXPECT_TRUE(NSStringEquals(msg(msg(top(), "specifierForID:"_sel, "enabledSwitch"_ns), "name"_sel), "Enabled"));
    // Tone has no id, so its label serves as the lookup identifier.
    EXPECT_TRUE(NSStringEquals(msg(msg(top(), "specifierForID:"_sel, "Tone"_ns), "name"_sel), "Tone"));
    EXPECT_EQ(msg(top(), "specifierForID:"_sel, "Missing"_ns), nil);
}

TEST_F(ListController, ShowsStoredValuesOverTheirDefaults) {
    writePlist("/var/mobile/Library/Preferences/com.example.chimes.plist",
               "<dict><key>enabled</key><false/><key>tone</key><integer>2</integer></dict>");
    showChimes();
    // The stored false and 2 replace the plist defaults true and 1, and 2 maps to Gong through
    // validValues and validTitles.
    EXPECT_EQ(rows()[0], (std::vector<PageRow>{{"Enabled", "", false}, {"Tone", "Gong"}}));
}

TEST_F(ListController, SwitchFlipStoresOnlyItsKeyAndPostsTheNotification) {
    writePlist("/var/mobile/Library/Preferences/com.example.chimes.plist",
               "<dict><key>volume</key><integer>5</integer></dict>");
    showChimes();
    DarwinObserver observer{"com.example.chimes/changed", "com.example.chimes/tone"};

    // Section 0, row 0 is the Enabled switch.
    flip(0, 0, false);
    // Stored as a boolean number, not an integer.
    EXPECT_EQ(NSNumberKindOf(stored("enabled")), NSNumberKind::Boolean);
    EXPECT_FALSE(msg<BOOL>(stored("enabled"), "boolValue"_sel));
    EXPECT_EQ(msg<NSInteger>(stored("volume"), "integerValue"_sel), 5) << "the other keys stay";
    EXPECT_EQ(observer.count("com.example.chimes/changed"), 1);
    // Only the switch's own PostNotification is sent.
    EXPECT_EQ(observer.count("com.example.chimes/tone"), 0);

    flip(0, 0, true);
    EXPECT_TRUE(msg<BOOL>(stored("enabled"), "boolValue"_sel));
    EXPECT_EQ(observer.count("com.example.chimes/changed"), 2);
    EXPECT_EQ(rows()[0][0].switchOn, true);
}

TEST_F(ListController, LinkListPageStoresTheChoiceAndGoesBack) {
    showChimes();
    DarwinObserver observer{"com.example.chimes/tone"};
    // Row 1 is Tone; its detail PSListItemsController opens with the choices, Harp checked as the
    // current default.
    tap(0, 1);
    ASSERT_EQ(object_getClass(top()), objc_getClass("PSListItemsController"));
    EXPECT_EQ(StdStringFromNSString(msg(top(), "title"_sel)), "Tone");
    EXPECT_EQ(rows(), (std::vector<std::vector<PageRow>>{{{"Bell"}, {"Harp", "", {}, true}, {"Gong"}}}));

    // Tapping Gong (value 2) stores it, posts once and pops back to the page.
    tap(0, 2);
    EXPECT_EQ(msg<NSInteger>(stored("tone"), "integerValue"_sel), 2);
    EXPECT_EQ(stored("enabled"), nil) << "only the chosen key is written";
    EXPECT_EQ(observer.count("com.example.chimes/tone"), 1);
    EXPECT_EQ(top(), static_cast<id>(chimes())) << "back on the page that opened the list";
    // The parent row now shows the new title.
    EXPECT_EQ(rows()[0][1], (PageRow{"Tone", "Gong"}));
}

TEST_F(ListController, ButtonsSendTheirActionAndLinksOpenTheirDetailPage) {
    showChimes();
    // Section 1, row 0 is Reset; its reset: action reaches the page as target.
    tap(1, 0);
    EXPECT_EQ(chimes()->resets, std::vector<std::string>{"Reset"});
    EXPECT_EQ(top(), static_cast<id>(chimes())) << "a button opens nothing";

    // Row 2 is the static text.
    tap(1, 2);
    EXPECT_EQ(top(), static_cast<id>(chimes())) << "static text does nothing";

    // Row 1 is More; its detail class opens with its specifier and parent set.
    tap(1, 1);
    ASSERT_EQ(object_getClass(top()), objc_getClass("ChimesMoreController"));
    EXPECT_TRUE(NSStringEquals(msg(msg(top(), "specifier"_sel), "name"_sel), "More"));
    EXPECT_EQ(msg(top(), "parentController"_sel), static_cast<id>(chimes()));
}

TEST_F(ListController, ReloadSpecifiersReadsThePlistAgain) {
    showChimes();
    // Reset has no id, so its label is its identifier.
    id before = msg(top(), "specifierForID:"_sel, "Reset"_ns);
    writePlist(std::string(pageBundle) + "/Chimes.plist",
               "<dict><key>items</key><array><dict><key>cell</key><string>PSSwitchCell</string>"
               "<key>label</key><string>Only</string></dict></array></dict>");
    // The rewritten plist is not read until reloadSpecifiers, so the same specifier object is
    // returned.
    EXPECT_EQ(msg(top(), "specifierForID:"_sel, "Reset"_ns), before) << "kept until reloaded";
    msg<void>(top(), "reloadSpecifiers"_sel);
    // The new plist has no group cell and yields a single section.
    EXPECT_EQ(rows(), (std::vector<std::vector<PageRow>>{{{"Only", "", false}}}));
}

}  // namespace

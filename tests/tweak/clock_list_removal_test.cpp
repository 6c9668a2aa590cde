// The removal of the selected alarms: the alert, the progress window, and
// the deletes half a second after the confirmation.
#include "clock_list_fixture.h"

#include <UIKit/UIActivityIndicatorView.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIWindow.h>

namespace testing_support {
namespace {

using Calls = std::vector<std::string>;

class Removal : public WithoutAds<ClockListTest> {
protected:
    id alert() {
        auto alerts = UIKit::UIAlertViewVisibleAlerts();
        return alerts.size() == 1 ? alerts[0].get() : nil;
    }
    // The remove button, then the alert's button; the removal is then due
    // half a second later.
    void removeAnswering(NSInteger button) {
        pressToolbarButton(removeButton);
        ASSERT_NE(alert(), nullptr);
        ASSERT_TRUE(UIKit::tapAlertViewButton(alert(), button));
        app->runMainLoop();
    }
    size_t windows() {
        objc::AutoreleasePool pool;
        return NSArrayElements(msg(UIApplication::shared(), "windows"_sel)).size();
    }
    id keyWindow() { return msg(UIApplication::shared(), "keyWindow"_sel); }

    static std::optional<UIColorRGBA> rgba(id color) { return UIColorComponents(color); }

    // Twenty alarms in edit mode; row 17, reached by scrolling, is selected
    // and the list is back at its top, with the row off screen.
    void selectRow17OfTwentyAndScrollBack() {
        addAlarms(20);
        start();
        pressEdit();
        app->scrollList(44 * 8);
        tapRow(17);
        app->scrollList(0);
    }
};

TEST_F(Removal, TheAlertAsksEvenWithNothingSelected) {
    addAlarms(2);
    start();
    pressEdit();
    pressToolbarButton(removeButton);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(NSStringEquals(msg(alert(), "title"_sel), ""));
    EXPECT_TRUE(NSStringEquals(msg(alert(), "message"_sel), "Remove the selected alarms?"));
    EXPECT_EQ(msg<NSInteger>(alert(), "numberOfButtons"_sel), 2);
    EXPECT_EQ(msg<NSInteger>(alert(), "cancelButtonIndex"_sel), 0);
    EXPECT_TRUE(NSStringEquals(msg(alert(), "buttonTitleAtIndex:"_sel, NSInteger{0}), "Keep"));
    EXPECT_TRUE(NSStringEquals(msg(alert(), "buttonTitleAtIndex:"_sel, NSInteger{1}), "Remove"));
}

TEST_F(Removal, KeepingChangesNothing) {
    addAlarms(5);
    start();
    pressEdit();
    tapRow(1);
    tapRow(3);
    size_t windowsBefore = windows();
    removeAnswering(0);
    EXPECT_EQ(windows(), windowsBefore);
    EXPECT_EQ(keyWindow(), app->window());
    dispatch::runFor(2);
    EXPECT_EQ(clockIds(), (Ids{"A0", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(storedIds(), (Ids{"A0", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(selectedIds(), (Ids{"A1", "A3"}));
    EXPECT_EQ(selectedRows(), (std::vector<NSInteger>{1, 3}));
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
    EXPECT_NE(massEditToolbar(), nullptr);
}

// Half a second of a small white window with a red spinner, centred on the
// list's table; it goes when the removal is done.
TEST_F(Removal, TheProgressWindowShowsUntilTheRemovalIsDone) {
    addAlarms(2);
    start();
    pressEdit();
    tapRow(1);
    CGRect table = msg<CGRect>(this->table(), "frame"_sel);
    ASSERT_EQ(table.size.width, 375);
    removeAnswering(1);

    objc::Weak<objc_object> window;
    {
        objc::AutoreleasePool pool;
        window = keyWindow();
        ASSERT_NE(window.get(), app->window());
        ASSERT_TRUE(objc_isKindOfClass(window.get(), objc_getClass("UIWindow")));
        EXPECT_FALSE(msg<BOOL>(window.get(), "isHidden"_sel));
        EXPECT_EQ(msg<CGRect>(window.get(), "frame"_sel),
                  CGRectMake(table.size.width * 0.5 - 51, table.size.height * 0.5 - 51, 102, 102));
        EXPECT_EQ(rgba(msg(window.get(), "backgroundColor"_sel)),
                  (std::optional<UIColorRGBA>{UIColorRGBA{1, 1, 1, 1}}));
        id layer = msg(window.get(), "layer"_sel);
        EXPECT_EQ(msg<CGFloat>(layer, "cornerRadius"_sel), 30);
        EXPECT_TRUE(msg<BOOL>(layer, "masksToBounds"_sel));
        EXPECT_EQ(rgba(msg(layer, "borderColor"_sel)), (std::optional<UIColorRGBA>{UIColorRGBA{1, 0, 0, 0.5}}));
        EXPECT_EQ(msg<CGFloat>(layer, "borderWidth"_sel), 1);

        auto subviews = NSArrayElements(msg(window.get(), "subviews"_sel));
        ASSERT_EQ(subviews.size(), 1u);
        id spinner = subviews[0];
        ASSERT_TRUE(objc_isKindOfClass(spinner, objc_getClass("UIActivityIndicatorView")));
        EXPECT_EQ(msg<CGRect>(spinner, "frame"_sel), CGRectMake(25, 25, 50, 50));
        EXPECT_TRUE(msg<BOOL>(spinner, "isAnimating"_sel));
        EXPECT_EQ(rgba(msg(spinner, "color"_sel)), (std::optional<UIColorRGBA>{UIColorRGBA{1, 0, 0, 1}}));
        EXPECT_EQ(msg<CGAffineTransform>(spinner, "transform"_sel), CGAffineTransformMakeScale(1.5, 1.5));
    }

    dispatch::runFor(0.45);
    EXPECT_NE(window.get(), nullptr);
    EXPECT_EQ(clockIds().size(), 2u);
    dispatch::runFor(0.05);
    EXPECT_EQ(window.get(), nullptr);
    EXPECT_EQ(clockIds(), Ids{"A0"});
    EXPECT_NE(massEditToolbar(), nullptr);  // an alarm is left
}

// The progress window is key for the half second; then the app's window is
// key again, and the list's next banner gets its root view controller.
TEST_F(Removal, TheAppsWindowIsKeyAgainAfterTheRemoval) {
    addAlarms(2);
    start();
    pressEdit();
    tapRow(1);
    removeAnswering(1);
    ASSERT_NE(keyWindow(), app->window());
    dispatch::runFor(0.5);
    EXPECT_EQ(keyWindow(), app->window());

    AdClient::setLoadsSucceed();
    ASSERT_TRUE(app->pressAddButton());  // the list leaves and comes back with a new banner
    app->runMainLoop();
    ASSERT_TRUE(app->closeCoveringScreen());
    ASSERT_TRUE(app->pressCancel());
    app->runMainLoop();
    id banner = nil;
    for (id view : NSArrayElements(msg(listView(), "subviews"_sel)))
        if (objc_isKindOfClass(view, objc_getClass("AdBannerView"))) banner = view;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(msg(banner, "rootViewController"_sel), app->navigationController());
}

// From the last row up, each alarm leaves the store, then its row leaves
// the table, in an update of its own.
TEST_F(Removal, TheSelectedAlarmsGoFromTheLastRowUpOneUpdateEach) {
    storeSettings({entry("A0", 0.1).get(), entry("A1", 0.2).get(), entry("A2", 0.3).get(), entry("A3", 0.4).get(),
                   entry("A4", 0.5).get()});
    addAlarms(5);
    start();
    pressEdit();
    tapRow(1);
    tapRow(3);
    CGFloat height = listHeight();
    HostCalls::watch(table());
    removeAnswering(1);
    dispatch::runFor(0.4);
    EXPECT_EQ(clockIds().size(), 5u) << "nothing before half a second";
    dispatch::runFor(0.1);

    EXPECT_EQ(
        HostCalls::take({"loadAlarms", "reloadState", "beginUpdates", "removeAlarm:", "deleteRows:", "endUpdates"}),
        (Calls{"loadAlarms", "reloadState", "beginUpdates", "removeAlarm: A3", "deleteRows: 0.3 animation 0",
               "endUpdates", "beginUpdates", "removeAlarm: A1", "deleteRows: 0.1 animation 0", "endUpdates",
               "reloadState", "loadAlarms"}));
    EXPECT_EQ(clockIds(), (Ids{"A0", "A2", "A4"}));
    EXPECT_EQ(storedIds(), (Ids{"A0", "A2", "A4"}));
    EXPECT_EQ(shownRows(), 3);
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
    EXPECT_NE(massEditToolbar(), nullptr);
    EXPECT_EQ(listHeight(), height);
}

// Select-all adds the alarm of a selected row that has no cell (off
// screen) once more: such an alarm is removed once.
TEST_F(Removal, AnAlarmSelectedTwiceIsRemovedOnce) {
    selectRow17OfTwentyAndScrollBack();
    UIKit::applicationBecomeActive();  // the reload leaves the row off screen unselected
    app->runMainLoop();
    pressToolbarButton(selectButton);
    Ids selected = selectedIds();
    ASSERT_EQ(std::count(selected.begin(), selected.end(), "A17"), 2);
    HostCalls::watch(table());
    removeAnswering(1);
    dispatch::runFor(0.5);
    Calls calls = HostCalls::take({"removeAlarm:", "deleteRows:"});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "removeAlarm: A17"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "deleteRows: 0.17 animation 0"), 1);
    EXPECT_EQ(calls.size(), 40u);
    EXPECT_TRUE(clockIds().empty());
    EXPECT_TRUE(selectedIds().empty());
}

// An alarm whose row select-all met off screen stands twice in the
// selection; a tap that then shows its row deselected takes it out whole,
// and the removal leaves it.
TEST_F(Removal, ARowDeselectedAfterSelectAllKeepsItsAlarm) {
    selectRow17OfTwentyAndScrollBack();
    pressToolbarButton(selectButton);
    app->scrollList(44 * 8);
    tapRow(17);
    ASSERT_EQ(selectedRows().size(), 19u);
    Ids selected = selectedIds();
    EXPECT_EQ(std::count(selected.begin(), selected.end(), "A17"), 0);
    removeAnswering(1);
    dispatch::runFor(0.5);
    EXPECT_EQ(clockIds(), Ids{"A17"});
    EXPECT_EQ(storedIds(), Ids{"A17"});
}

// The list stays usable for the half second: the selection as it stands
// when the removal runs decides.
TEST_F(Removal, TheSelectionWhenTheRemovalRunsDecides) {
    addAlarms(4);
    start();
    pressEdit();
    tapRow(1);
    removeAnswering(1);
    tapRow(3);
    tapRow(1);
    dispatch::runFor(0.5);
    EXPECT_EQ(clockIds(), (Ids{"A0", "A1", "A2"}));
}

TEST_F(Removal, ConfirmingWithNothingSelectedRemovesNothingAndEndsNothing) {
    addAlarms(3);
    start();
    pressEdit();
    CGFloat height = listHeight();
    HostCalls::watch(table());
    size_t windowsBefore = windows();
    removeAnswering(1);
    EXPECT_EQ(windows(), windowsBefore + 1);
    dispatch::runFor(0.5);
    EXPECT_EQ(HostCalls::take({"loadAlarms", "reloadState", "removeAlarm:"}),
              (Calls{"loadAlarms", "reloadState", "reloadState", "loadAlarms"}));
    EXPECT_EQ(windows(), windowsBefore);
    EXPECT_EQ(clockIds().size(), 3u);
    EXPECT_NE(massEditToolbar(), nullptr);
    EXPECT_EQ(listHeight(), height);
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
}

// A removal that leaves no alarm takes the toolbar away and gives the list
// view 100 points, unless the view has its frame of right after loading.
struct EmptyingCase {
    const char* name;
    int alarms;
    bool banner;
    bool awayDuringTheDelay;  // the list leaves the screen before the removal runs
    CGFloat heightBefore;
    CGFloat heightAfter;
};

void PrintTo(const EmptyingCase& c, std::ostream* os) {
    *os << c.name;
}

class EmptyingRemoval : public Removal, public ::testing::WithParamInterface<EmptyingCase> {};

TEST_P(EmptyingRemoval, TakesTheToolbarAwayAndGivesTheHeightBack) {
    const EmptyingCase& c = GetParam();
    addAlarms(c.alarms);
    if (c.banner) AdClient::setLoadsSucceed();
    start();
    pressEdit();
    pressToolbarButton(selectButton);
    ASSERT_EQ(listHeight(), c.heightBefore);
    HostCalls::watch(table());
    removeAnswering(1);
    if (c.alarms == 0) {
        // No row was ever shown: the window is placed for a table of no size.
        EXPECT_EQ(msg<CGRect>(keyWindow(), "frame"_sel), CGRectMake(-51, -51, 102, 102));
    }
    if (c.awayDuringTheDelay) {
        auto screen = objc::adopt(msg(msg(objc_getClass("UIViewController"), "alloc"_sel), "init"_sel));
        msg<void>(app->navigationController(), "pushViewController:animated:"_sel, screen.get(), NO);
    }
    dispatch::runFor(0.5);

    Calls removals;
    for (int i = c.alarms - 1; i >= 0; --i) removals.push_back("removeAlarm: A" + std::to_string(i));
    EXPECT_EQ(HostCalls::take({"removeAlarm:"}), removals);
    EXPECT_TRUE(clockIds().empty());
    EXPECT_TRUE(storedIds().empty());
    EXPECT_EQ(massEditToolbar(), nullptr);
    EXPECT_EQ(listHeight(), c.heightAfter);
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyingRemoval,
                         ::testing::Values(EmptyingCase{"WithoutBanner", 3, false, false, 617, 717},
                                           EmptyingCase{"WithBanner", 3, true, false, 567, 667},
                                           EmptyingCase{"AtTheFullFrame", 2, false, true, 617, 667},
                                           EmptyingCase{"NoAlarms", 0, false, false, 617, 717}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

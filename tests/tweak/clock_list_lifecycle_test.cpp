// The alarm list's view lifecycle: the reload when the app becomes active,
// the end of the registrations when it terminates, and the list view's
// height through the steps that change it.
#include "clock_list_fixture.h"

namespace testing_support {
namespace {

class ListLifecycle : public ClockListTest {
protected:
    // An alarm that reaches the Clock's store without the list being told,
    // as from another screen of the app.
    void addAlarmElsewhere(const std::string& alarmId) { addClockAlarm(alarmId, 10); }

    void becomeActive() {
        UIKit::applicationBecomeActive();
        app->runMainLoop();
    }

    // Another screen pushed over the list: its view leaves the window.
    void pushAnotherScreen() {
        auto screen = objc::adopt(msg(msg(objc_getClass("UIViewController"), "alloc"_sel), "init"_sel));
        msg<void>(app->navigationController(), "pushViewController:animated:"_sel, screen.get(), NO);
        app->runMainLoop();
    }
    void popBack() {
        msg(app->navigationController(), "popViewControllerAnimated:"_sel, NO);
        app->runMainLoop();
    }

    id banner() {
        for (id view : NSArrayElements(msg(listView(), "subviews"_sel)))
            if (objc_isKindOfClass(view, objc_getClass("AdBannerView"))) return view;
        return nil;
    }
};

TEST_F(ListLifecycle, BecomingActiveReloadsTheListOnlyWhileItIsShown) {
    addAlarms(2);
    start();
    addAlarmElsewhere("B0");
    EXPECT_EQ(shownRows(), 2);
    becomeActive();
    EXPECT_EQ(shownRows(), 3);

    pushAnotherScreen();
    ASSERT_EQ(msg(listView(), "window"_sel), nullptr);
    addAlarmElsewhere("B1");
    becomeActive();
    EXPECT_EQ(shownRows(), 3);
}

// The editor presented full screen takes the list off the screen.
TEST_F(ListLifecycle, BecomingActiveLeavesTheListAloneWhileTheEditorCoversIt) {
    addAlarms(2);
    start();
    app->pressAddButton();
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    ASSERT_EQ(msg(listView(), "window"_sel), nullptr);
    addAlarmElsewhere("B0");
    becomeActive();
    EXPECT_EQ(shownRows(), 2);
}

TEST_F(ListLifecycle, AfterTerminationBecomingActiveNoLongerReachesTheList) {
    addAlarms(2);
    start();
    UIKit::applicationTerminate();
    app->runMainLoop();
    addAlarmElsewhere("B0");
    becomeActive();
    EXPECT_EQ(shownRows(), 2);
}

// The list leaves the screen: the banner leaves its view, and one 50-point
// step comes back unless the view has its frame of right after loading.
struct DisappearCase {
    const char* name;
    bool ads;
    bool editing;
    CGFloat originY;  // the list view moved by its container, height kept
    CGFloat heightBefore;
    CGFloat heightAfter;
};

void PrintTo(const DisappearCase& c, std::ostream* os) {
    *os << c.name;
}

class Disappear : public ListLifecycle, public ::testing::WithParamInterface<DisappearCase> {};

TEST_P(Disappear, TakesTheBannerOffAndGivesOneStepBack) {
    const DisappearCase& c = GetParam();
    addAlarms(2);
    if (c.ads) start();
    else startWithoutAds();
    if (c.editing) pressEdit();
    if (c.originY != 0) {
        CGRect moved = listFrame();
        moved.origin.y = c.originY;
        msg<void>(listView(), "setFrame:"_sel, moved);
    }
    ASSERT_NE(banner(), nullptr);
    ASSERT_EQ(listHeight(), c.heightBefore);

    pushAnotherScreen();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(listHeight(), c.heightAfter);
    EXPECT_EQ(listFrame().origin.y, c.originY);
    EXPECT_EQ(listFrame().size.width, 375);
    EXPECT_EQ(msg<BOOL>(list(), "isEditing"_sel), c.editing);
}

INSTANTIATE_TEST_SUITE_P(Steps, Disappear,
                         ::testing::Values(DisappearCase{"AtTheFullFrame", false, false, 0, 667, 667},
                                           DisappearCase{"ShorterForTheBanner", true, false, 0, 617, 667},
                                           DisappearCase{"ShorterForBannerAndToolbar", true, true, 0, 567, 617},
                                           DisappearCase{"ShorterForTheToolbarOnly", false, true, 0, 617, 667},
                                           DisappearCase{"MovedOnly", false, false, 20, 667, 717}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list view's height through the events that change it, each event
// followed by the height it leaves.
struct JourneyCase {
    const char* name;
    std::vector<std::pair<std::string, CGFloat>> steps;
};

void PrintTo(const JourneyCase& c, std::ostream* os) {
    *os << c.name;
}

class HeightJourney : public ListLifecycle, public ::testing::WithParamInterface<JourneyCase> {
protected:
    void play(const std::string& step) {
        if (step == "edit" || step == "done") {
            ASSERT_EQ(msg<BOOL>(list(), "isEditing"_sel), step == "done");
            pressEdit();
        } else if (step == "select all") {
            pressToolbarButton(selectButton);
        } else if (step == "remove") {
            pressToolbarButton(removeButton);
            auto alerts = UIKit::UIAlertViewVisibleAlerts();
            ASSERT_EQ(alerts.size(), 1u);
            ASSERT_TRUE(UIKit::tapAlertViewButton(alerts[0], 1));
            dispatch::runFor(0.5);
        } else if (step == "ad arrives") {
            AdClient::setLoadsSucceed();
            dispatch::runFor(5);
        } else if (step == "away") {
            pushAnotherScreen();
        } else if (step == "back") {
            popBack();
        } else {
            FAIL() << "no step " << step;
        }
    }
};

TEST_P(HeightJourney, EveryStepLeavesTheHeightItsRuleGives) {
    addAlarms(2);
    startWithoutAds();
    ASSERT_EQ(listHeight(), 667);
    for (const auto& [step, height] : GetParam().steps) {
        SCOPED_TRACE(step);
        play(step);
        EXPECT_EQ(listHeight(), height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, HeightJourney,
    ::testing::Values(
        // Away during editing gives the toolbar's step back; leaving edit
        // mode at the full frame then keeps it.
        JourneyCase{"LeavingAtTheFullFrame", {{"edit", 617}, {"away", 667}, {"back", 667}, {"done", 667}}},
        // A removal that empties the list gives 100 points; an entry into
        // edit mode with the view 50 taller than at loading keeps it.
        JourneyCase{"EnteringFiftyTaller",
                    {{"edit", 617},
                     {"select all", 617},
                     {"remove", 717},
                     {"done", 767},
                     {"ad arrives", 717},
                     {"edit", 717},
                     {"done", 767}}},
        JourneyCase{"BannerThenEditing", {{"ad arrives", 617}, {"edit", 567}, {"done", 617}, {"edit", 567}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

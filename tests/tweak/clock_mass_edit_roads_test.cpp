// The user's roads through mass editing that must never lose an alarm or
// its settings: taps in the mass editor, what the list shows selected after
// it reloads, rows the store no longer has, "+" during a selection, and an
// editor open while its alarm is removed.
#include "clock_list_fixture.h"

namespace testing_support {
namespace {

class MassEditRoads : public WithoutAds<ClockListTest> {
public:
    // Roads that reload the list while it is in edit mode.
    static void cancelMassEditor(MassEditRoads& t) {
        t.pressToolbarButton(editButton);
        ASSERT_TRUE(t.editorInMassEdit());
        t.pressCancel();
    }
    static void cancelMassEditorTwice(MassEditRoads& t) {
        cancelMassEditor(t);
        cancelMassEditor(t);
    }
    static void pushAndComeBack(MassEditRoads& t) {
        auto screen = objc::adopt(msg(msg(objc_getClass("UIViewController"), "alloc"_sel), "init"_sel));
        msg<void>(t.app->navigationController(), "pushViewController:animated:"_sel, screen.get(), NO);
        msg(t.app->navigationController(), "popViewControllerAnimated:"_sel, NO);
        t.app->runMainLoop();
    }
    static void becomeActive(MassEditRoads& t) {
        UIKit::applicationBecomeActive();
        t.app->runMainLoop();
    }
    static void becomeActiveTwice(MassEditRoads& t) {
        UIKit::applicationBecomeActive();
        UIKit::applicationBecomeActive();
        t.app->runMainLoop();
    }

protected:
    // Alarms A0, A1, A2 with stored volume 0.9, the list in edit mode.
    void startEditing() {
        storeSettings({entry("A0", 0.9).get(), entry("A1", 0.9).get(), entry("A2", 0.9).get()});
        addAlarms(3);
        start();
        pressEdit();
    }

    // The confirmed removal, done half a second later.
    void removeSelected() {
        pressToolbarButton(removeButton);
        auto alerts = UIKit::UIAlertViewVisibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        ASSERT_TRUE(UIKit::tapAlertViewButton(alerts[0], 1));
        dispatch::runFor(0.5);
    }

    // The editor's rows by their texts: {section, row}.
    std::pair<NSInteger, NSInteger> editorRow(const std::string& text) {
        auto sections = app->editorCells();
        for (size_t s = 0; s < sections.size(); ++s)
            for (size_t r = 0; r < sections[s].size(); ++r)
                if (sections[s][r].text == text) return {NSInteger(s), NSInteger(r)};
        ADD_FAILURE() << "no row " << text;
        return {-1, -1};
    }
    void tapEditorRow(const std::string& text) {
        auto [section, row] = editorRow(text);
        app->tapEditorRow(section, row);
        app->runMainLoop();
    }
    void pressDone() {
        ASSERT_TRUE(app->pressDone());
        app->runMainLoop();
    }
    void pressCancel() {
        ASSERT_TRUE(app->pressCancel());
        app->runMainLoop();
    }
};

// The mass editor's section 1 holds only the library's rows; the last one,
// "Vibrate when Muted", sits where the Clock keeps its delete row. A tap on
// any of them, beside their controls, deletes nothing.
TEST_F(MassEditRoads, TapsOnTheMassEditorsRowsDeleteNothing) {
    startEditing();
    tapRow(0);
    tapRow(2);
    pressToolbarButton(editButton);
    ASSERT_TRUE(editorInMassEdit());
    for (const char* text : {"Vibrate when Muted", "Vibrate with Ringer On", "Alarm Volume", "", "Repeat", "Snooze"}) {
        SCOPED_TRACE(text);
        tapEditorRow(text);
        ASSERT_NE(app->editor(), nullptr);
    }
    EXPECT_EQ(clockIds(), (Ids{"A0", "A1", "A2"}));
    ASSERT_TRUE(app->setEditorSlider(0.3f));
    pressDone();
    EXPECT_FLOAT_EQ(storedVolume("A0"), 0.3f);
    EXPECT_FLOAT_EQ(storedVolume("A1"), 0.9f);
    EXPECT_FLOAT_EQ(storedVolume("A2"), 0.3f);
    EXPECT_TRUE(selectedIds().empty());
}

// Outside mass edit the Clock's delete row follows the library's rows: a
// tap on the library's rows deletes nothing, a tap on "Delete Alarm" does.
TEST_F(MassEditRoads, OnlyTheClocksDeleteRowDeletesTheAlarm) {
    startEditing();
    pressEdit();
    tapRow(1);
    ASSERT_NE(app->editor(), nullptr);
    ASSERT_FALSE(editorInMassEdit());
    for (NSInteger row : {0, 1, 2, 3, 4}) {
        app->tapEditorRow(1, row);
        app->runMainLoop();
        ASSERT_NE(app->editor(), nullptr) << row;
    }
    EXPECT_EQ(clockIds(), (Ids{"A0", "A1", "A2"}));
    tapEditorRow("Delete Alarm");
    EXPECT_EQ(app->editor(), nullptr);
    EXPECT_EQ(clockIds(), (Ids{"A0", "A2"}));
}

// What the user sees selected is what is removed: after every road that
// reloads the list in edit mode, the rows of the selected alarms show
// selected again, and the removal takes those alarms and no other.
struct ReloadRoad {
    const char* name;
    Rows taps;  // the rows selected before the road, in order
    void (*road)(MassEditRoads&);
};

void PrintTo(const ReloadRoad& c, std::ostream* os) {
    *os << c.name;
}

class AfterAReload : public MassEditRoads, public ::testing::WithParamInterface<ReloadRoad> {};

TEST_P(AfterAReload, TheSelectedRowsShowSelectedAndAreWhatIsRemoved) {
    const ReloadRoad& c = GetParam();
    startEditing();
    for (NSInteger row : c.taps) tapRow(row);
    Ids selected = selectedIds();
    c.road(*this);
    Rows rows = c.taps;
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(selectedRows(), rows);
    EXPECT_EQ(selectedIds(), selected);

    Ids kept;
    for (NSInteger row : {0, 1, 2})
        if (std::find(c.taps.begin(), c.taps.end(), row) == c.taps.end()) kept.push_back("A" + std::to_string(row));
    removeSelected();
    EXPECT_EQ(clockIds(), kept);
    EXPECT_EQ(storedIds(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, AfterAReload,
    ::testing::Values(ReloadRoad{"CancelTheMassEditor", {1}, &MassEditRoads::cancelMassEditor},
                      ReloadRoad{"CancelTheMassEditorTwice", {0, 2}, &MassEditRoads::cancelMassEditorTwice},
                      ReloadRoad{"BackFromAnotherScreen", {2}, &MassEditRoads::pushAndComeBack},
                      ReloadRoad{"TheAppBecomesActive", {0}, &MassEditRoads::becomeActive},
                      ReloadRoad{"TheAppBecomesActiveTwice", {2, 0}, &MassEditRoads::becomeActiveTwice}),
    [](const auto& info) { return std::string(info.param.name); });

// A row that shows selected again is deselected by a tap like any other:
// the alarm leaves the selection, and nothing is removed.
TEST_F(MassEditRoads, ARowSelectedAgainIsDeselectedByATap) {
    startEditing();
    tapRow(1);
    cancelMassEditor(*this);
    ASSERT_EQ(selectedRows(), Rows{1});
    tapRow(1);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    removeSelected();
    EXPECT_EQ(clockIds(), (Ids{"A0", "A1", "A2"}));
}

// The list's table can show more rows than the store has alarms (one was
// removed elsewhere and the list not yet reloaded): such a row hits no
// alarm, and the Clock goes on.
TEST_F(MassEditRoads, ARowPastTheStoresAlarmsHitsNoAlarm) {
    startEditing();
    msg<void>(store(), "removeAlarm:"_sel, msg(store(), "alarmWithId:"_sel, "A2"_ns));
    ASSERT_EQ(shownRows(), 3);
    tapRow(2);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    tapRow(1);
    pressToolbarButton(selectButton);  // a row selected: select-all clears
    EXPECT_TRUE(selectedIds().empty());
    pressToolbarButton(selectButton);
    EXPECT_EQ(selectedRows(), (Rows{0, 1}));
    EXPECT_EQ(selectedIds(), (Ids{"A0", "A1"}));

    pressEdit();
    msg<void>(store(), "removeAlarm:"_sel, msg(store(), "alarmWithId:"_sel, "A1"_ns));
    tapRow(1);  // outside edit mode: opens nothing
    EXPECT_EQ(app->editor(), nullptr);
}

// "+" opens the editor of a new alarm, never a mass editor, whatever is
// selected: its Done stores the new alarm's own volume and vibration, and
// the selection stays as the list shows it.
TEST_F(MassEditRoads, PlusDuringASelectionOpensASingleEditor) {
    startEditing();
    tapRow(0);
    ASSERT_TRUE(app->pressAddButton());
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_FALSE(editorInMassEdit());
    auto cells = app->editorCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].size(), 5u);
    EXPECT_EQ(cells[1][3].text, "Vibrate when Muted");
    ASSERT_TRUE(app->setEditorSlider(0.4f));
    ASSERT_TRUE(app->setEditorSwitch(0, false));
    pressDone();

    Ids ids = clockIds();
    ASSERT_EQ(ids.size(), 4u);
    auto added = record(ids[3]);
    ASSERT_NE(added.get(), nullptr);
    EXPECT_FLOAT_EQ(msg<float>(added, "volume"_sel), 0.4f);
    EXPECT_FALSE(msg<BOOL>(added, "vibrateRing"_sel));
    EXPECT_TRUE(msg<BOOL>(added, "vibrateSilent"_sel));
    EXPECT_FLOAT_EQ(storedVolume("A0"), 0.9f);
    EXPECT_EQ(selectedIds(), Ids{"A0"});
    EXPECT_EQ(selectedRows(), Rows{0});
}

// The removal takes the alarm while its editor is open: the editor's Done
// stores nothing for an alarm the Clock no longer holds.
TEST_F(MassEditRoads, DoneForAnAlarmRemovedMeanwhileStoresNothing) {
    startEditing();
    tapRow(1);
    pressToolbarButton(removeButton);
    ASSERT_TRUE(UIKit::tapAlertViewButton(UIKit::UIAlertViewVisibleAlerts().at(0), 1));
    pressToolbarButton(editButton);  // within the half second
    ASSERT_NE(app->editor(), nullptr);
    dispatch::runFor(0.5);
    ASSERT_EQ(clockIds(), (Ids{"A0", "A2"}));
    ASSERT_TRUE(app->setEditorSlider(0.2f));
    pressDone();
    EXPECT_EQ(clockIds(), (Ids{"A0", "A2"}));
    EXPECT_EQ(storedIds(), (Ids{"A0", "A2"}));
}

}  // namespace
}  // namespace testing_support

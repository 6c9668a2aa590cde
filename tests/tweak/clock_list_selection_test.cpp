// The alarm list's edit mode: taps that select, the toolbar, select-all,
// edit-all, and the selection's end when edit mode is left.
#include "clock_list_fixture.h"

#include <UIKit/UIImage.h>

namespace testing_support {
namespace {

class ListSelection : public WithoutAds<ClockListTest> {
protected:
    // The list's tap recognizers on its table.
    size_t listRecognizers() {
        size_t count = 0;
        for (id recognizer : NSArrayElements(msg(table(), "gestureRecognizers"_sel)))
            count += msg(recognizer, "delegate"_sel) == list() ? 1 : 0;
        return count;
    }

    // The list's table asked for its rows again, as when the app comes back.
    void becomeActive() {
        UIKit::applicationBecomeActive();
        app->runMainLoop();
    }
};

TEST_F(ListSelection, OneTapRecognizerWhateverTheReloadsAndOneTapSelectsOneRow) {
    addAlarms(3);
    start();
    becomeActive();
    becomeActive();
    pressEdit();
    pressEdit();
    pressEdit();
    EXPECT_EQ(listRecognizers(), 1u);
    tapRow(1);
    EXPECT_EQ(selectedRows(), Rows{1});
    EXPECT_EQ(selectedIds(), Ids{"A1"});
}

// The list remembers the first table whose cells it makes: a second list's
// table gets a tap recognizer of its own, and the first list keeps working.
TEST_F(ListSelection, TheListRemembersTheFirstTableItMakesCellsFor) {
    addAlarms(3);
    start();
    id first = table();
    auto other = objc::adopt(msg(msg(objc_getClass("AlarmViewController"), "alloc"_sel), "init"_sel));
    id otherTable = msg(other, "tableView"_sel);
    msg<void>(otherTable, "reloadData"_sel);
    ASSERT_NE(msg(otherTable, "cellForRowAtIndexPath:"_sel, NSIndexPathMake(0, 0).get()), nullptr);
    EXPECT_EQ(phone.symbol<objc::Strong<objc_object>>("alarmTableView")->get(), first);
    EXPECT_EQ(NSArrayElements(msg(otherTable, "gestureRecognizers"_sel)).size(), 1u);
    pressEdit();
    tapRow(2);
    EXPECT_EQ(selectedRows(), Rows{2});
    EXPECT_EQ(selectedIds(), Ids{"A2"});
}

TEST_F(ListSelection, ATapThatHitsNoRowDoesNothing) {
    addAlarms(3);
    start();
    HostCalls::watch(table());
    tapBelowTheRows();
    EXPECT_EQ(app->editor(), nullptr);
    EXPECT_TRUE(HostCalls::take({"showEditViewForRow:"}).empty());

    pressEdit();
    tapRow(1);
    tapBelowTheRows();
    EXPECT_EQ(selectedRows(), Rows{1});
    EXPECT_EQ(selectedIds(), Ids{"A1"});
}

TEST_F(ListSelection, WithoutMassEditionATapOpensTheRowOutsideEditModeAndDoesNothingInIt) {
    storeSettings({}, false);
    addAlarms(3);
    start();
    tapRow(2);
    EXPECT_EQ(editorHour(), 8);
    EXPECT_FALSE(editorInMassEdit());
    app->pressCancel();
    app->runMainLoop();

    pressEdit();
    EXPECT_EQ(massEditToolbar(), nullptr);
    EXPECT_FALSE(msg<BOOL>(table(), "allowsMultipleSelectionDuringEditing"_sel));
    tapRow(1);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_EQ(app->editor(), nullptr);
}

TEST_F(ListSelection, MultipleSelectionLastsAsLongAsEditModeWithMassEdition) {
    addAlarms(3);
    start();
    pressEdit();
    EXPECT_TRUE(msg<BOOL>(table(), "allowsMultipleSelectionDuringEditing"_sel));
    pressEdit();
    EXPECT_FALSE(msg<BOOL>(table(), "allowsMultipleSelectionDuringEditing"_sel));
}

// In edit mode the Clock keeps its rows from lighting up; with mass edition
// every row lights up when touched.
TEST_F(ListSelection, RowsHighlightInEditModeOnlyWithMassEdition) {
    for (bool massEdition : {true, false}) {
        SCOPED_TRACE(massEdition);
        storeSettings({}, massEdition);
        if (!app) {
            addAlarms(2);
            start();
        }
        if (!msg<BOOL>(list(), "isEditing"_sel)) pressEdit();
        msg<void>(table(), "reloadData"_sel);  // the rows read the setting
        for (NSInteger row : {0, 1}) {
            objc::Strong<NSIndexPath> path = NSIndexPathMake(row, 0);
            EXPECT_EQ(msg<BOOL>(list(), "tableView:shouldHighlightRowAtIndexPath:"_sel, table(), path.get()),
                      massEdition);
            EXPECT_TRUE(msg<BOOL>(list(), "tableView:canEditRowAtIndexPath:"_sel, table(), path.get()));
        }
    }
}

// A reload in edit mode shows the rows of the selected alarms selected
// again: a tap then deselects the row and takes its alarm out.
TEST_F(ListSelection, ARowSelectedBeforeAReloadShowsSelectedAfterIt) {
    addAlarms(3);
    start();
    pressEdit();
    tapRow(1);
    becomeActive();
    EXPECT_EQ(selectedRows(), Rows{1});
    EXPECT_EQ(selectedIds(), Ids{"A1"});
    tapRow(1);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    tapRow(1);
    EXPECT_EQ(selectedIds(), Ids{"A1"});
    pressToolbarButton(editButton);
    EXPECT_EQ(editorHour(), 7);
    EXPECT_TRUE(editorInMassEdit());
}

TEST_F(ListSelection, ATapReadsTheMassEditionSettingAnew) {
    addAlarms(3);
    start();
    pressEdit();
    ASSERT_NE(massEditToolbar(), nullptr);
    storeSettings({}, false);
    tapRow(1);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
}

// The setting changed while the list was shown reaches the list with its
// next rows, before edit mode starts.
TEST_F(ListSelection, TheListsRowsReadTheMassEditionSettingAnew) {
    storeSettings({}, false);
    addAlarms(3);
    start();
    storeSettings({}, true);
    becomeActive();
    pressEdit();
    tapRow(0);
    tapRow(2);
    EXPECT_EQ(selectedRows(), (Rows{0, 2}));
    EXPECT_EQ(selectedIds(), (Ids{"A0", "A2"}));
}

TEST_F(ListSelection, LeavingEditModeEndsTheSelectionAndTheNextEditorEditsOneAlarm) {
    addAlarms(3);
    start();
    pressEdit();
    tapRow(0);
    tapRow(2);
    pressEdit();
    EXPECT_FALSE(msg<BOOL>(list(), "isEditing"_sel));
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_EQ(massEditToolbar(), nullptr);

    tapRow(1);
    EXPECT_EQ(editorHour(), 7);
    EXPECT_FALSE(editorInMassEdit());
}

// Mass edition turned off while alarms are selected: leaving edit mode still
// ends the selection, and the next editor edits its own alarm alone.
TEST_F(ListSelection, LeavingEditModeEndsTheSelectionAlsoAfterMassEditionIsTurnedOff) {
    addAlarms(3);
    start();
    pressEdit();
    tapRow(0);
    storeSettings({}, false);
    tapRow(1);  // the list reads the setting anew
    pressEdit();
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_EQ(massEditToolbar(), nullptr);

    tapRow(1);
    EXPECT_EQ(editorHour(), 7);
    EXPECT_FALSE(editorInMassEdit());
    ASSERT_TRUE(app->setEditorSlider(0.3f));
    app->pressDone();
    app->runMainLoop();
    EXPECT_FLOAT_EQ(storedVolume("A1"), 0.3f);
    EXPECT_EQ(record("A0"), nullptr);
}

TEST_F(ListSelection, EveryEntryBringsANewToolbarWithTheLibrarysImages) {
    addAlarms(2);
    start();
    pressEdit();
    objc::Weak<objc_object> first;
    {
        objc::AutoreleasePool pool;
        first = massEditToolbar();
        auto subviews = NSArrayElements(msg(listView(), "subviews"_sel));
        EXPECT_EQ(subviews.back().get(), first.get());  // above the list's other views
        std::vector<std::string> images;
        for (id item : NSArrayElements(msg(first.get(), "items"_sel))) {
            auto* image = static_cast<UIImage*>(msg(item, "image"_sel));
            images.push_back(image ? image->path : "");
            if (image) {
                EXPECT_EQ(msg(item, "target"_sel), list());
            }
        }
        EXPECT_EQ(images, (std::vector<std::string>{"/Library/Application Support/Morrowbell2/select.png", "",
                                                    "/Library/Application Support/Morrowbell2/edit.png", "",
                                                    "/Library/Application Support/Morrowbell2/remove.png"}));
    }
    objc::Weak<objc_object> firstList = selection().get();
    tapRow(1);
    pressEdit();
    pressEdit();
    EXPECT_EQ(first.get(), nullptr);      // the earlier toolbar was released
    EXPECT_EQ(firstList.get(), nullptr);  // and so was the earlier list
    EXPECT_NE(massEditToolbar(), nullptr);
    EXPECT_TRUE(selectedIds().empty());
}

// Select-all selects every row when none is selected, adding to what the
// list held; with a row selected it ends the selection.
struct SelectAllCase {
    const char* name;
    int alarms;
    Rows taps;
    bool reloadAfterTaps;  // the list reloaded: the selected rows show selected again
    Rows rows;
    Ids ids;
    int presses = 1;
};

void PrintTo(const SelectAllCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectAll : public ListSelection, public ::testing::WithParamInterface<SelectAllCase> {};

TEST_P(SelectAll, SelectsEveryRowOrEndsTheSelection) {
    const SelectAllCase& c = GetParam();
    addAlarms(c.alarms);
    start();
    pressEdit();
    for (NSInteger row : c.taps) tapRow(row);
    if (c.reloadAfterTaps) becomeActive();
    for (int i = 0; i < c.presses; ++i) pressToolbarButton(selectButton);
    EXPECT_EQ(selectedRows(), c.rows);
    EXPECT_EQ(selectedIds(), c.ids);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SelectAll,
    ::testing::Values(SelectAllCase{"NothingSelected", 4, {}, false, {0, 1, 2, 3}, {"A0", "A1", "A2", "A3"}},
                      SelectAllCase{"OneRowOfFourSelected", 4, {2}, false, {}, {}},
                      SelectAllCase{"EveryRowSelected", 3, {0, 1, 2}, false, {}, {}},
                      SelectAllCase{"OneAlarmNotSelected", 1, {}, false, {0}, {"A0"}},
                      SelectAllCase{"OneAlarmSelected", 1, {0}, false, {}, {}},
                      SelectAllCase{"ASelectionShownAgainAfterAReload", 3, {1}, true, {}, {}},
                      SelectAllCase{"PressedTwice", 4, {}, false, {}, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListSelection, SelectAllTwiceEndsWithNothingSelected) {
    addAlarms(4);
    start();
    pressEdit();
    pressToolbarButton(selectButton);
    pressToolbarButton(selectButton);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
    pressToolbarButton(editButton);
    EXPECT_EQ(app->editor(), nullptr);
}

TEST_F(ListSelection, SelectAllWithNoAlarmsLeftSelectsNothing) {
    addAlarms(2);
    start();
    pressEdit();
    for (id alarm : NSArrayElements(msg(store(), "alarms"_sel))) msg<void>(store(), "removeAlarm:"_sel, alarm);
    msg<void>(list(), "reloadState"_sel);
    pressToolbarButton(selectButton);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(selectedIds().empty());
}

// Edit-all opens the earliest selected alarm that the store still lists,
// in mass-edit mode, and leaves the selection as it was.
struct EditAllCase {
    const char* name;
    Rows taps;
    Ids removedElsewhere;
    std::vector<std::string> calls;
    NSInteger hour;  // of the alarm the editor shows; -1: none opens
};

void PrintTo(const EditAllCase& c, std::ostream* os) {
    *os << c.name;
}

class EditAll : public ListSelection, public ::testing::WithParamInterface<EditAllCase> {};

TEST_P(EditAll, OpensTheEarliestSelectedAlarmTheStoreStillHas) {
    const EditAllCase& c = GetParam();
    addAlarms(4);
    start();
    HostCalls::watch(table());
    pressEdit();
    for (NSInteger row : c.taps) tapRow(row);
    Ids before = selectedIds();
    Rows rowsBefore = selectedRows();
    for (const auto& alarmId : c.removedElsewhere)
        msg<void>(store(), "removeAlarm:"_sel, msg(store(), "alarmWithId:"_sel, NSStringFromStd(alarmId).get()));
    HostCalls::take();
    pressToolbarButton(editButton);
    EXPECT_EQ(HostCalls::take({"showEditViewForRow:"}), c.calls);
    EXPECT_EQ(editorHour(), c.hour);
    if (c.hour >= 0) {
        EXPECT_TRUE(editorInMassEdit());
    }
    EXPECT_EQ(selectedIds(), before);
    EXPECT_EQ(selectedRows(), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, EditAll,
    ::testing::Values(EditAllCase{"NothingSelected", {}, {}, {}, -1},
                      EditAllCase{"Rows2Then0", {2, 0}, {}, {"showEditViewForRow: 2"}, 8},
                      EditAllCase{"OneRow", {1}, {}, {"showEditViewForRow: 1"}, 7},
                      EditAllCase{"FirstSelectedAlarmGone", {2, 0}, {"A2"}, {"showEditViewForRow: 0"}, 6},
                      EditAllCase{"EverySelectedAlarmGone", {1}, {"A1"}, {"showEditViewForRow: -1"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The mass update empties the selection and lowers its guard: a second
// selection in the same edit mode gets the second editor's values.
TEST_F(ListSelection, ASecondMassEditAppliesLikeTheFirst) {
    storeSettings({entry("A0", 0.9).get(), entry("A1", 0.9).get(), entry("A2", 0.9).get()});
    addAlarms(3);
    start();
    pressEdit();
    tapRow(0);
    tapRow(1);
    pressToolbarButton(editButton);
    ASSERT_TRUE(app->setEditorSlider(0.5f));
    app->pressDone();
    app->runMainLoop();
    EXPECT_TRUE(selectedIds().empty());
    pressToolbarButton(editButton);
    EXPECT_EQ(app->editor(), nullptr);  // nothing selected: nothing to edit

    tapRow(2);
    tapRow(1);
    pressToolbarButton(editButton);
    EXPECT_EQ(editorHour(), 8);
    ASSERT_TRUE(app->setEditorSlider(0.2f));
    app->pressDone();
    app->runMainLoop();
    EXPECT_FLOAT_EQ(storedVolume("A0"), 0.5f);
    EXPECT_FLOAT_EQ(storedVolume("A1"), 0.2f);
    EXPECT_FLOAT_EQ(storedVolume("A2"), 0.2f);
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
}

}  // namespace
}  // namespace testing_support

/*
 * Drives a table view against a data source and delegate built at runtime from TableSource, whose
 * functions log each call through CallLog so tests can compare which callbacks ran, in what order
 * and with what arguments. Before each test the fixture attaches one source in both roles. A test
 * reshapes the replies by changing rows and the other fields, then calls reloadData, taps, updates
 * or scrolls, and reads state back through cell, selectedRows and calls. Variant classes derive
 * from the base source: one adds a section count and another adds header heights, covering paths
 * the base class does not answer.
 */
#include "call_log.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

namespace {

// Data source and delegate in one.
struct TableSource : CallLog {
    // One entry per section giving its row count, so the default {3} is a single section with
    // three rows; only the sectioned subclass reports its size as the section count.
    std::vector<NSInteger> rows{3};
    bool answersSections = false;
    // -1 matches no row, so by default every row can be edited; unhighlightableRow works the same
    // way for highlighting.
    NSInteger uneditableRow = -1;
    NSInteger unhighlightableRow = -1;
    // Zero means unset, so heightForRow gives every row 44.
    CGFloat tallRowHeight = 0;  // row 1 of each section, when set
};

// Formats a path as section.row, for example section 0 row 2 gives "0.2". This matches the text
// logged with each call and the text returned by selectedRows.
std::string pathText(NSIndexPath* path) {
    return std::to_string(path->section) + "." + std::to_string(path->row);
}

NSInteger numberOfSections(TableSource* self, SEL sel, id) {
    logCall(self, sel);
    return static_cast<NSInteger>(self->rows.size());
}

NSInteger numberOfRows(TableSource* self, SEL sel, id, NSInteger section) {
    logCall(self, sel, std::to_string(section));
    // Indexes rows without a range check, so the table must only ask for sections below
    // rows.size().
    return self->rows[section];
}

// Dequeues by the identifier "row" first and makes a new autoreleased cell only when none is
// waiting, which is how cells that left the screen come back for new rows.
UITableViewCell* cellForRow(TableSource* self, SEL sel, UITableView* table, NSIndexPath* path) {
    logCall(self, sel, pathText(path));
    UITableViewCell* cell = msg<UITableViewCell*>(table, "dequeueReusableCellWithIdentifier:"_sel, "row"_ns);
    if (cell) return cell;
    return static_cast<UITableViewCell*>(
        objc_autorelease(msg(msg(UITableViewCell::cls(), "alloc"_sel), "initWithStyle:reuseIdentifier:"_sel,
                             UITableViewCellStyleDefault, "row"_ns)));
}

BOOL canEditRow(TableSource* self, SEL sel, id, NSIndexPath* path) {
    logCall(self, sel, pathText(path));
    // Refuses editing only where the row number equals uneditableRow, in any section.
    return path->row != self->uneditableRow;
}

BOOL shouldHighlight(TableSource* self, SEL sel, id, NSIndexPath* path) {
    logCall(self, sel, pathText(path));
    return path->row != self->unhighlightableRow;
}

// Registered for both select and deselect; logCall records the selector, so the log still tells
// the two apart.
void didSelect(TableSource* self, SEL sel, id, NSIndexPath* path) {
    logCall(self, sel, pathText(path));
}

CGFloat heightForRow(TableSource* self, SEL, id, NSIndexPath* path) {
    // Only row 1 changes height, and only when tallRowHeight is nonzero: with 100 set, rows 0, 1
    // and 2 span y 0–44, 44–144 and 144–188.
    return path->row == 1 && self->tallRowHeight ? self->tallRowHeight : 44;
}

Class sourceClass() {
    // Leaves out numberOfSectionsInTableView:, so the table has to fall back to a single section
    // for this class.
    static const Class cls = objc::ClassBuilder<TableSource>("TableSource", objc::rootClass())
                                 .method("tableView:numberOfRowsInSection:", &numberOfRows)
                                 .method("tableView:cellForRowAtIndexPath:", &cellForRow)
                                 .method("tableView:canEditRowAtIndexPath:", &canEditRow)
                                 .method("tableView:shouldHighlightRowAtIndexPath:", &shouldHighlight)
                                 .method("tableView:didSelectRowAtIndexPath:", &didSelect)
                                 .method("tableView:didDeselectRowAtIndexPath:", &didSelect)
                                 .method("tableView:heightForRowAtIndexPath:", &heightForRow)
                                 .registerClass();
    return cls;
}

// The same, also telling its number of sections.
Class sectionedSourceClass() {
    // Derives from sourceClass, so it keeps all the row methods and adds only the section count.
    static const Class cls = objc::ClassBuilder<TableSource>("SectionedTableSource", sourceClass())
                                 .method("numberOfSectionsInTableView:", &numberOfSections)
                                 .registerClass();
    return cls;
}

class TableViewTest : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<TableSource> source =
        objc::adopt(static_cast<TableSource*>(msg(msg(sourceClass(), "alloc"_sel), "init"_sel)));
    // A 320×480 plain table, so with 44-point rows the rows starting at offset 0 through 440 meet
    // its bounds.
    objc::Strong<UITableView> table =
        objc::adopt(msg<UITableView*>(msg(UITableView::cls(), "alloc"_sel), "initWithFrame:style:"_sel,
                                      CGRectMake(0, 0, 320, 480), UITableViewStylePlain));

    // Sets one object as both data source and delegate; the table holds them weakly, as the last
    // test shows, so the caller must keep s alive.
    void attach(TableSource* s) {
        msg<void>(table, "setDataSource:"_sel, static_cast<id>(s));
        msg<void>(table, "setDelegate:"_sel, static_cast<id>(s));
    }

    void SetUp() override { attach(source); }

    // Goes through the simulated touch rather than selectRowAtIndexPath:, so highlight and select
    // callbacks run, and hit testing can stop the tap.
    void tap(NSInteger row, NSInteger section = 0) { UIKit::tapTableViewRow(table, NSIndexPathMake(row, section)); }

    // Yields nil for rows with no cell on screen, as the tests expect for rows past the end or
    // scrolled away.
    UITableViewCell* cell(NSInteger row, NSInteger section = 0) {
        return msg<UITableViewCell*>(table, "cellForRowAtIndexPath:"_sel, NSIndexPathMake(row, section).get());
    }

    // Keeps the table's order, which is the order of selection: selecting 0.2 and then 0.1 lists
    // "0.2", "0.1".
    std::vector<std::string> selectedRows() {
        std::vector<std::string> rows;
        for (const auto& path : NSArrayElements(msg(table, "indexPathsForSelectedRows"_sel)))
            rows.push_back(pathText(static_cast<NSIndexPath*>(path.get())));
        return rows;
    }

    // Filters the source's log by prefix so a test checks one family of callbacks; for example
    // "tableView:did" catches both select and deselect.
    std::vector<std::string> calls(const std::string& prefix) {
        std::vector<std::string> matching;
        for (const auto& call : source->calls)
            if (call.starts_with(prefix)) matching.push_back(call);
        return matching;
    }
};

TEST_F(TableViewTest, ReloadAsksForEveryRowAndKeepsTheCells) {
    msg<void>(table, "reloadData"_sel);
    // The base source cannot tell its section count, so the table asks for section 0 only.
    EXPECT_EQ(calls("tableView:numberOfRows"), std::vector<std::string>{"tableView:numberOfRowsInSection: 0"})
        << "one section when the data source does not tell";
    // Each of the three rows is asked for exactly once, in row order.
    EXPECT_EQ(calls("tableView:cellFor"),
              (std::vector<std::string>{"tableView:cellForRowAtIndexPath: 0.0", "tableView:cellForRowAtIndexPath: 0.1",
                                        "tableView:cellForRowAtIndexPath: 0.2"}));
    EXPECT_EQ(msg<NSInteger>(table, "numberOfSections"_sel), 1);
    EXPECT_EQ(msg<NSInteger>(table, "numberOfRowsInSection:"_sel, NSInteger{0}), 3);
    EXPECT_EQ(msg<NSUInteger>(msg(table, "visibleCells"_sel), "count"_sel), 3u);

    UITableViewCell* second = cell(1);
    ASSERT_NE(second, nil);
    EXPECT_EQ(second->superview, static_cast<UIView*>(table.get()));
    NSIndexPath* back = msg<NSIndexPath*>(table, "indexPathForCell:"_sel, second);
    EXPECT_EQ(pathText(back), "0.1");
    // Row 3 is past the end and section 1 does not exist, so both give nil.
    EXPECT_EQ(cell(3), nil);
    EXPECT_EQ(cell(0, 1), nil);
}

TEST_F(TableViewTest, ReloadAsksForSectionsWhenTheDataSourceTellsThem) {
    objc::Strong<TableSource> sectioned =
        objc::adopt(static_cast<TableSource*>(msg(msg(sectionedSourceClass(), "alloc"_sel), "init"_sel)));
    // Three sections of 2, 0 and 1 rows; the empty middle section still counts toward
    // numberOfSections.
    sectioned->rows = {2, 0, 1};
    attach(sectioned);
    msg<void>(table, "reloadData"_sel);
    EXPECT_EQ(msg<NSInteger>(table, "numberOfSections"_sel), 3);
    EXPECT_EQ(msg<NSInteger>(table, "numberOfRowsInSection:"_sel, NSInteger{1}), 0);
    EXPECT_NE(cell(0, 2), nil);
    EXPECT_EQ(cell(1, 2), nil);
}

TEST_F(TableViewTest, RowsAtPointsFollowTheDelegatesHeights) {
    source->tallRowHeight = 100;
    msg<void>(table, "reloadData"_sel);
    struct Case {
        double y;
        NSInteger row;  // -1: none
    } cases[] = {{0, 0}, {43.9, 0}, {44, 1}, {143.9, 1}, {144, 2}, {187.9, 2}, {188, -1}, {-1, -1}};
    for (const Case& c : cases) {
        NSIndexPath* path = msg<NSIndexPath*>(table, "indexPathForRowAtPoint:"_sel, CGPointMake(10, c.y));
        if (c.row < 0) EXPECT_EQ(path, nil) << "y " << c.y;
        else EXPECT_EQ(path ? path->row : -1, c.row) << "y " << c.y;
    }
}

TEST_F(TableViewTest, UpdatesMustMatchTheDataSourcesNewCount) {
    struct Case {
        const char* name;
        std::vector<NSInteger> deleted, inserted;
        NSInteger rowsAfter;
        bool throws;
    } cases[] = {
        {"one deleted", {1}, {}, 2, false},   {"deleted but the count stayed", {1}, {}, 3, true},
        {"one inserted", {}, {3}, 4, false},  {"inserted but the count stayed", {}, {0}, 3, true},
        {"one replaced", {0}, {0}, 3, false}, {"row beyond the end deleted", {3}, {}, 2, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh three-row reload, and the inner pool drains that case's
        // autoreleased paths and cells before the next one.
        objc::AutoreleasePool inner;
        source->rows = {3};
        msg<void>(table, "reloadData"_sel);
        // Row 2's cell is captured before the update so the test can check that a surviving row
        // keeps its cell.
        UITableViewCell* last = cell(2);
        // The source takes its new count before the update runs, and the table checks the update
        // against it.
        source->rows = {c.rowsAfter};
        objc::Strong<NSMutableArray> deleted = NSMutableArrayWithObjects();
        for (NSInteger row : c.deleted) deleted->objects.emplace_back(NSIndexPathMake(row, 0));
        objc::Strong<NSMutableArray> inserted = NSMutableArrayWithObjects();
        for (NSInteger row : c.inserted) inserted->objects.emplace_back(NSIndexPathMake(row, 0));
        auto update = [&] {
            msg<void>(table, "beginUpdates"_sel);
            msg<void>(table, "deleteRowsAtIndexPaths:withRowAnimation:"_sel, static_cast<NSArray*>(deleted.get()),
                      UITableViewRowAnimationFade);
            msg<void>(table, "insertRowsAtIndexPaths:withRowAnimation:"_sel, static_cast<NSArray*>(inserted.get()),
                      UITableViewRowAnimationFade);
            msg<void>(table, "endUpdates"_sel);
        };
        if (c.throws) {
            EXPECT_THROW(update(), objc::Exception) << c.name;
            continue;
        }
        EXPECT_NO_THROW(update()) << c.name;
        EXPECT_EQ(msg<NSInteger>(table, "numberOfRowsInSection:"_sel, NSInteger{0}), c.rowsAfter) << c.name;
        for (NSInteger row = 0; row < c.rowsAfter; ++row) EXPECT_NE(cell(row), nil) << c.name;
        // Row 2 survives unless it is among the deletions; its old cell must then still map to
        // some path.
        bool lastSurvives = std::find(c.deleted.begin(), c.deleted.end(), 2) == c.deleted.end();
        if (lastSurvives) {
            NSIndexPath* moved = msg<NSIndexPath*>(table, "indexPathForCell:"_sel, last);
            EXPECT_NE(moved, nil) << c.name << ": a surviving cell is kept";
        }
    }
}

TEST_F(TableViewTest, ADeletionOutsideUpdatesIsCheckedAtOnce) {
    msg<void>(table, "reloadData"_sel);
    objc::Strong<NSArray> first = NSArrayWithObjects({NSIndexPathMake(0, 0)});
    // Outside beginUpdates the count is checked at once: the source still reports 3 rows, so
    // deleting one throws.
    EXPECT_THROW(
        msg<void>(table, "deleteRowsAtIndexPaths:withRowAnimation:"_sel, first.get(), UITableViewRowAnimationFade),
        objc::Exception);
    source->rows = {2};
    UITableViewCell* second = cell(1);
    // Once the source reports 2 rows the same deletion is accepted, and the old row 1 cell moves
    // up to row 0.
    msg<void>(table, "deleteRowsAtIndexPaths:withRowAnimation:"_sel, first.get(), UITableViewRowAnimationFade);
    EXPECT_EQ(cell(0), second);
}

TEST_F(TableViewTest, EnteringEditingAsksWhichRowsCanBeEdited) {
    source->uneditableRow = 1;
    msg<void>(table, "reloadData"_sel);
    // Loading never asks about editing; entering editing asks once for each of the three rows.
    EXPECT_TRUE(calls("tableView:canEdit").empty());
    msg<void>(table, "setEditing:animated:"_sel, YES, YES);
    EXPECT_EQ(calls("tableView:canEdit").size(), 3u);
    EXPECT_TRUE(msg<BOOL>(table, "isEditing"_sel));
    EXPECT_TRUE(msg<BOOL>(cell(0), "isEditing"_sel));
    // Row 1 was refused, so its cell stays out of editing while the table edits.
    EXPECT_FALSE(msg<BOOL>(cell(1), "isEditing"_sel));
    msg<void>(table, "setEditing:"_sel, NO);
    EXPECT_FALSE(msg<BOOL>(cell(0), "isEditing"_sel));
}

TEST_F(TableViewTest, TapsSelectOneRowAtATime) {
    // Row 2 refuses highlighting, so the third tap is asked about but selects nothing. Tapping row
    // 1 deselects row 0 before selecting row 1.
    source->unhighlightableRow = 2;
    msg<void>(table, "reloadData"_sel);
    tap(0);
    tap(1);
    tap(2);
    EXPECT_EQ(calls("tableView:did"), (std::vector<std::string>{"tableView:didSelectRowAtIndexPath: 0.0",
                                                                "tableView:didDeselectRowAtIndexPath: 0.0",
                                                                "tableView:didSelectRowAtIndexPath: 0.1"}));
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"0.1"});
    EXPECT_TRUE(msg<BOOL>(cell(1), "isSelected"_sel));
    EXPECT_FALSE(msg<BOOL>(cell(0), "isSelected"_sel));
    // Every tap asks about highlighting, including the refused one.
    EXPECT_EQ(calls("tableView:shouldHighlight").size(), 3u);

    msg<void>(table, "setEditing:animated:"_sel, YES, NO);
    EXPECT_EQ(msg(table, "indexPathForSelectedRow"_sel), nil) << "a change of mode clears the selection";
    source->calls.clear();
    tap(0);
    EXPECT_TRUE(calls("tableView:did").empty()) << "no selection while editing unless allowed";
}

// A finger reaches only a row on screen whose cell, and every view above
// it, is shown and takes touches.
TEST_F(TableViewTest, ATapReachesOnlyARowThatTakesTouches) {
    // 20 rows of 44 points go past the 480-point bounds, so row 15 has no cell and the first tap
    // reaches nothing.
    source->rows = {20};
    msg<void>(table, "reloadData"_sel);
    ASSERT_EQ(cell(15), nil) << "off screen";
    tap(15);
    msg<void>(cell(1), "setUserInteractionEnabled:"_sel, NO);
    tap(1);
    msg<void>(cell(2), "setHidden:"_sel, YES);
    tap(2);
    msg<void>(msg(cell(3), "contentView"_sel), "setUserInteractionEnabled:"_sel, NO);  // below the cell: no matter
    tap(3);
    // Only row 3's tap arrived: rows 1 and 2 were stopped by their own cells, while row 3's
    // disabled content view sits below the cell.
    EXPECT_EQ(calls("tableView:did"), std::vector<std::string>{"tableView:didSelectRowAtIndexPath: 0.3"});
    msg<void>(table, "setUserInteractionEnabled:"_sel, NO);
    // With the table itself refusing touches, the tap on row 4 leaves row 3 selected.
    tap(4);
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"0.3"});

    msg<void>(table, "setUserInteractionEnabled:"_sel, YES);
    // Scrolling by 440 moves row 15 from y 660 to 220 on screen, so the next tap reaches it and
    // replaces the selection.
    msg<void>(table, "setContentOffset:"_sel, CGPointMake(0, 44 * 10));
    tap(15);
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"0.15"}) << "scrolled on screen";
}

TEST_F(TableViewTest, MultipleSelectionDuringEditingTogglesRows) {
    // Multiple selection applies while editing, so each tap toggles its row instead of replacing
    // the selection.
    msg<void>(table, "setAllowsMultipleSelectionDuringEditing:"_sel, YES);
    msg<void>(table, "reloadData"_sel);
    msg<void>(table, "setEditing:animated:"_sel, YES, NO);
    tap(0);
    tap(2);
    EXPECT_EQ(selectedRows(), (std::vector<std::string>{"0.0", "0.2"}));
    tap(0);
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"0.2"});
    EXPECT_EQ(calls("tableView:did"), (std::vector<std::string>{"tableView:didSelectRowAtIndexPath: 0.0",
                                                                "tableView:didSelectRowAtIndexPath: 0.2",
                                                                "tableView:didDeselectRowAtIndexPath: 0.0"}));
    EXPECT_TRUE(msg<BOOL>(cell(2), "isSelected"_sel));

    msg<void>(table, "selectRowAtIndexPath:animated:scrollPosition:"_sel, NSIndexPathMake(1, 0).get(), NO,
              UITableViewScrollPositionNone);
    // Selecting from code appends row 1 after row 2 without any delegate call.
    EXPECT_EQ(selectedRows(), (std::vector<std::string>{"0.2", "0.1"}));
    EXPECT_EQ(calls("tableView:did").size(), 3u) << "selecting from code tells no delegate";
    msg<void>(table, "deselectRowAtIndexPath:animated:"_sel, NSIndexPathMake(2, 0).get(), NO);
    EXPECT_EQ(selectedRows(), std::vector<std::string>{"0.1"});
}

TEST_F(TableViewTest, HoldsItsDataSourceAndDelegateWeakly) {
    // The weak reference goes nil once the test drops its only strong reference, so the table kept
    // none, and dataSource and delegate then read back nil.
    objc::Weak<TableSource> gone = source.get();
    msg<void>(table, "reloadData"_sel);
    objc::Weak<UITableViewCell> kept = cell(0);
    source = nil;
    EXPECT_FALSE(gone);
    EXPECT_EQ(msg(table, "dataSource"_sel), nil);
    EXPECT_EQ(msg(table, "delegate"_sel), nil);
    table = nil;
    EXPECT_FALSE(kept) << "the table's cells go with it";
}

}  // namespace

namespace {

// Every style puts a textLabel inside contentView and returns the same label on later calls; only
// Value1 and Subtitle add a detail label.
TEST(TableViewCellTest, MakesItsLabelsInItsContentViewOnFirstUse) {
    objc::AutoreleasePool pool;
    struct Case {
        NSInteger style;
        bool hasDetail;
    } cases[] = {
        {UITableViewCellStyleDefault, false}, {UITableViewCellStyleValue1, true}, {UITableViewCellStyleSubtitle, true}};
    for (const Case& c : cases) {
        auto cell = objc::adopt(msg<UITableViewCell*>(msg(UITableViewCell::cls(), "alloc"_sel),
                                                      "initWithStyle:reuseIdentifier:"_sel, c.style, "row"_ns));
        UIView* content = msg<UIView*>(cell, "contentView"_sel);
        EXPECT_EQ(content->superview, static_cast<UIView*>(cell.get()));
        UIView* label = msg<UIView*>(cell, "textLabel"_sel);
        ASSERT_NE(label, nil);
        EXPECT_TRUE(objc_isKindOfClass(label, objc_getClass("UILabel")));
        EXPECT_EQ(label->superview, content);
        EXPECT_EQ(msg<UIView*>(cell, "textLabel"_sel), label);
        EXPECT_EQ(msg<UIView*>(cell, "detailTextLabel"_sel) != nil, c.hasDetail) << "style " << c.style;
        EXPECT_TRUE(NSStringEquals(msg(cell, "reuseIdentifier"_sel), "row"));
    }
}

}  // namespace

namespace {

// Height of section 1's header, which the header test changes before each reload; headerHeight
// gives section 0 a fixed 30.
CGFloat secondHeaderHeight = 0;

CGFloat headerHeight(TableSource*, SEL, id, NSInteger section) {
    return section == 0 ? 30 : secondHeaderHeight;
}

// Derives from the sectioned source, so it also reports the two sections.
Class headedSourceClass() {
    static const Class cls = objc::ClassBuilder<TableSource>("HeadedTableSource", sectionedSourceClass())
                                 .method("tableView:heightForHeaderInSection:", &headerHeight)
                                 .registerClass();
    return cls;
}

// A header below a point takes no room: the next section's rows follow
// the last row before it, and nothing overlaps.
TEST_F(TableViewTest, HeadersBelowAPointTakeNoRoom) {
    auto headed = objc::adopt(static_cast<TableSource*>(msg(msg(headedSourceClass(), "alloc"_sel), "init"_sel)));
    headed->rows = {2, 2};
    attach(headed);
    // Heights under 1 take no room, so -1, 0 and 0.5 put section 1 right after row 0.1, while 1
    // and 20 leave that gap.
    for (CGFloat height : {-1.0, 0.0, 0.5, 1.0, 20.0}) {
        SCOPED_TRACE(height);
        secondHeaderHeight = height;
        msg<void>(table, "reloadData"_sel);
        CGFloat room = height < 1 ? 0 : height;
        CGRect lastOfFirst = msg<CGRect>(table, "rectForRowAtIndexPath:"_sel, NSIndexPathMake(1, 0).get());
        CGRect firstOfSecond = msg<CGRect>(table, "rectForRowAtIndexPath:"_sel, NSIndexPathMake(0, 1).get());
        EXPECT_EQ(firstOfSecond.origin.y, CGRectGetMaxY(lastOfFirst) + room);
        // A point just above the end of row 0.1 still hits that row, so no header overlaps it.
        NSIndexPath* hit =
            msg<NSIndexPath*>(table, "indexPathForRowAtPoint:"_sel, CGPointMake(10, CGRectGetMaxY(lastOfFirst) - 0.25));
        ASSERT_NE(hit, nil);
        EXPECT_EQ(pathText(hit), "0.1");
    }
}

// Only the rows inside the bounds have cells; scrolling takes the cells of
// the rows that leave back and hands them to the rows that come.
TEST_F(TableViewTest, OnlyRowsOnScreenHaveCellsAndScrollingHandsThemOn) {
    source->rows = {30};
    msg<void>(table, "reloadData"_sel);
    // Rows 0 to 10 start above y 480, since 10 × 44 = 440 and 11 × 44 = 484.
    EXPECT_EQ(calls("tableView:cellFor").size(), 11u);  // 480 / 44, the last one partly shown
    EXPECT_EQ(cell(11), nil);
    // Row rects follow from row heights even off screen: row 20 starts at 20 × 44 = 880 and spans
    // the full 320 width.
    EXPECT_EQ(msg<CGRect>(table, "rectForRowAtIndexPath:"_sel, NSIndexPathMake(20, 0).get()),
              CGRectMake(0, 880, 320, 44));
    UITableViewCell* lastShown = cell(10);
    // Row 25 is selected while it has no cell, so the table keeps the selection and applies it
    // when a cell is handed out.
    msg<void>(table, "selectRowAtIndexPath:animated:scrollPosition:"_sel, NSIndexPathMake(25, 0).get(), NO,
              UITableViewScrollPositionNone);

    // An offset of 880 shows rows 20 to 29; rows 0 to 10 leave, and their cells go back for reuse.
    msg<void>(table, "setContentOffset:"_sel, CGPointMake(0, 44 * 20));
    EXPECT_EQ(cell(0), nil);
    EXPECT_EQ(cell(20), lastShown) << "the cell handed back last is handed out first";
    ASSERT_NE(cell(25), nil);
    EXPECT_TRUE(cell(25)->selected) << "a selected row's cell comes selected";
    EXPECT_FALSE(cell(24)->selected);
    // The content ends at 30 × 44 = 1320, so y 1325 hits nothing.
    EXPECT_EQ(msg<NSIndexPath*>(table, "indexPathForRowAtPoint:"_sel, CGPointMake(10, 44 * 30 + 5)), nil)
        << "below the last row lies no row";
}

}  // namespace

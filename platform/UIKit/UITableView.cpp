/*
 * Implements a table that keeps one cell slot per row in cells, a grid indexed by section and then
 * row whose shape follows the data source's last counts; a slot holds a cell only while its row
 * lies inside the bounds. reloadData rebuilds the grid, heights and headers. layOut then fills and
 * empties slots as the offset or frame changes, and cells that leave go to reusableCells by
 * identifier for dequeueReusableCellWithIdentifier:. Deletions and insertions collect in pending
 * lists and apply when updateDepth is zero, checked against the new counts. The selection is a
 * list of places in the order chosen.
 */
#include <UIKit/UITableView.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <UIKit/CALayer.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIColor.h>
#include <UIKit/UITableViewCell.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <string>

using Place = UITableView::Place;

namespace {

constexpr const char* NSInternalInconsistencyException = "NSInternalInconsistencyException";

// A nil object answers nothing, so every optional callback is skipped when there is no delegate or
// data source.
bool answers(id object, SEL sel) {
    return object && msg<BOOL>(object, "respondsToSelector:"_sel, sel);
}

// A Place is (section, row), while NSIndexPathMake takes the row first; every conversion here
// swaps the order to match.
Place placeOf(NSIndexPath* path) {
    return {path->section, path->row};
}

// Checks against the grid, that is the counts from the last reload or update, not the data
// source's current answers.
bool holds(UITableView* self, Place place) {
    return place.first >= 0 && place.first < static_cast<NSInteger>(self->cells.size()) && place.second >= 0 &&
           place.second < static_cast<NSInteger>(self->cells[place.first].size());
}

UITableViewCell* cellAt(UITableView* self, Place place) {
    return holds(self, place) ? self->cells[place.first][place.second].get() : nil;
}

bool isSelected(UITableView* self, Place place) {
    return std::find(self->selection.begin(), self->selection.end(), place) != self->selection.end();
}

// Editing decides which of the two multiple-selection flags applies.
bool multipleSelection(UITableView* self) {
    return self->editing ? self->allowsMultipleSelectionDuringEditing : self->allowsMultipleSelection;
}

// --- asking the data source and the delegate

NSInteger askSections(UITableView* self) {
    objc::Strong<objc_object> source = self->dataSource.get();
    // No data source means no sections; a data source that does not answer
    // numberOfSectionsInTableView: gets one section.
    if (!source) return 0;
    if (!answers(source, "numberOfSectionsInTableView:"_sel)) return 1;
    return msg<NSInteger>(source, "numberOfSectionsInTableView:"_sel, self);
}

NSInteger askRows(UITableView* self, NSInteger section) {
    objc::Strong<objc_object> source = self->dataSource.get();
    // Not checked with respondsToSelector:, so the data source must implement it; it is only
    // reached when there is at least one section, which requires a data source.
    return msg<NSInteger>(source, "tableView:numberOfRowsInSection:"_sel, self, section);
}

bool askCanEdit(UITableView* self, Place place) {
    objc::Strong<objc_object> source = self->dataSource.get();
    // Rows are editable unless the data source says otherwise.
    if (!answers(source, "tableView:canEditRowAtIndexPath:"_sel)) return true;
    return msg<BOOL>(source, "tableView:canEditRowAtIndexPath:"_sel, self,
                     NSIndexPathMake(place.second, place.first).get());
}

CGFloat askRowHeight(UITableView* self, Place place) {
    objc::Strong<objc_object> delegate = self->delegate.get();
    // Without the delegate method every row takes the table's rowHeight.
    if (!answers(delegate, "tableView:heightForRowAtIndexPath:"_sel)) return self->rowHeight;
    return msg<CGFloat>(delegate, "tableView:heightForRowAtIndexPath:"_sel, self,
                        NSIndexPathMake(place.second, place.first).get());
}

objc::Strong<UITableViewCell> askCell(UITableView* self, Place place) {
    // Drains whatever the data source autoreleases while making the cell; the Strong handle keeps
    // the cell itself.
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> source = self->dataSource.get();
    objc::Strong<UITableViewCell> cell = msg<UITableViewCell*>(source, "tableView:cellForRowAtIndexPath:"_sel, self,
                                                               NSIndexPathMake(place.second, place.first).get());
    if (!cell)
        NSExceptionRaise(NSInternalInconsistencyException,
                         "UITableView dataSource must return a cell from tableView:cellForRowAtIndexPath:");
    // A dequeued cell may carry another row's state, so editing and selection are set for this
    // place on every cell handed out.
    msg<void>(cell, "setEditing:animated:"_sel, self->editing && askCanEdit(self, place), NO);
    msg<void>(cell, "setSelected:animated:"_sel, isSelected(self, place), NO);
    return cell;
}

void askHeaders(UITableView* self) {
    objc::Strong<objc_object> delegate = self->delegate.get();
    size_t sections = self->cells.size();
    // Both lists are reset to one entry per section, so a delegate that answers neither method
    // leaves no header views and zero heights.
    self->headerViews.assign(sections, nil);
    self->headerHeights.assign(sections, 0);
    for (size_t s = 0; s < sections; ++s) {
        auto section = static_cast<NSInteger>(s);
        if (answers(delegate, "tableView:viewForHeaderInSection:"_sel))
            self->headerViews[s] = msg<UIView*>(delegate, "tableView:viewForHeaderInSection:"_sel, self, section);
        // The delegate's height wins, then the header view's own frame height, then zero. Example:
        // a height of 0.5 becomes 0.
        CGFloat height = 0;
        if (answers(delegate, "tableView:heightForHeaderInSection:"_sel))
            height = msg<CGFloat>(delegate, "tableView:heightForHeaderInSection:"_sel, self, section);
        else if (self->headerViews[s]) height = self->headerViews[s]->frame.size.height;
        // Below a point the table makes no room for the header.
        self->headerHeights[s] = height < 1 ? 0 : height;
    }
}

void askRowHeights(UITableView* self) {
    // Every row is asked again, so the heights follow the grid's shape after each reload or
    // update.
    self->rowHeights.resize(self->cells.size());
    for (size_t s = 0; s < self->cells.size(); ++s) {
        self->rowHeights[s].resize(self->cells[s].size());
        for (size_t r = 0; r < self->cells[s].size(); ++r)
            self->rowHeights[s][r] = askRowHeight(self, {static_cast<NSInteger>(s), static_cast<NSInteger>(r)});
    }
}

// Out-of-range places read as zero height, so geometry does not fail when the grid and the height
// lists differ in shape.
CGFloat headerHeight(UITableView* self, size_t section) {
    return section < self->headerHeights.size() ? self->headerHeights[section] : 0;
}

CGFloat heightOf(UITableView* self, Place place) {
    if (place.first >= static_cast<NSInteger>(self->rowHeights.size())) return 0;
    const auto& heights = self->rowHeights[place.first];
    return place.second < static_cast<NSInteger>(heights.size()) ? heights[place.second] : 0;
}

// Where the row lies in the table's content, whether it has a cell or not.
CGRect rowRect(UITableView* self, Place place) {
    // A place outside the grid gives an empty rect at the origin.
    if (!holds(self, place)) return CGRectZero;
    CGFloat y = 0;
    // Example: header heights of 20 and 30, rows of 44 points, two rows in section 0: row 1 of
    // section 1 starts at 20 + 44 + 44 + 30 + 44 = 182 and is 44 high.
    for (NSInteger s = 0; s <= place.first; ++s) {
        y += headerHeight(self, s);
        NSInteger rows = s == place.first ? place.second : static_cast<NSInteger>(self->cells[s].size());
        for (NSInteger r = 0; r < rows; ++r) y += heightOf(self, {s, r});
    }
    return CGRectMake(0, y, self->frame.size.width, heightOf(self, place));
}

// A cell that leaves the screen goes back to the pool of its identifier.
void retireCell(UITableView* self, objc::Strong<UITableViewCell>& slot) {
    if (!slot) return;
    // The slot is emptied before removeFromSuperview, so anything called from there sees the row
    // as having no cell.
    objc::Strong<UITableViewCell> cell = std::move(slot);
    slot = nil;
    msg<void>(cell, "removeFromSuperview"_sel);
    // A cell without a reuse identifier is not pooled and is let go when the local handle ends.
    if (cell->reuseIdentifier) self->reusableCells[StdStringFromNSString(cell->reuseIdentifier)].push_back(cell);
}

// Stacks headers and rows from the top, gives the rows inside the bounds a
// cell (asked from the data source when they have none) and takes the cells
// of the rows outside back.
void layOut(UITableView* self) {
    // Holds the table so it outlives data source callbacks made during layout, even if they drop
    // their last reference to it.
    objc::Strong<UITableView> keepAlive(self);
    CGFloat width = self->frame.size.width;
    // The visible band is [boundsOrigin.y, boundsOrigin.y + frame height).
    CGFloat top = self->boundsOrigin.y;
    CGFloat bottom = top + self->frame.size.height;
    CGFloat y = 0;
    for (size_t s = 0; s < self->cells.size(); ++s) {
        CGFloat header = headerHeight(self, s);
        // Header views are framed and added on every pass, whether they are on screen or not.
        if (s < self->headerViews.size() && self->headerViews[s]) {
            msg<void>(self->headerViews[s], "setFrame:"_sel, CGRectMake(0, y, width, header));
            if (self->headerViews[s]->superview != self) msg<void>(self, "addSubview:"_sel, self->headerViews[s].get());
        }
        y += header;
        for (size_t r = 0; r < self->cells[s].size(); ++r) {
            Place place{static_cast<NSInteger>(s), static_cast<NSInteger>(r)};
            CGFloat height = heightOf(self, place);
            // Example: offset 0, frame height 100, rows of 44 at y 0, 44, 88 and 132: the first
            // three overlap the band (88 < 100), and the fourth loses its cell. A zero-height row
            // never gets a cell.
            bool visible = height > 0 && y < bottom && y + height > top;
            if (!visible) {
                retireCell(self, self->cells[s][r]);
            } else {
                if (!self->cells[s][r]) {
                    objc::Strong<UITableViewCell> cell = askCell(self, place);
                    // The data source may have reloaded the table meanwhile.
                    if (!holds(self, place)) return;
                    self->cells[s][r] = std::move(cell);
                }
                UITableViewCell* cell = self->cells[s][r];
                msg<void>(cell, "setFrame:"_sel, CGRectMake(0, y, width, height));
                // A cell that is already a subview is only moved, so repeated passes do not add it
                // twice.
                if (cell->superview != self) msg<void>(self, "addSubview:"_sel, static_cast<UIView*>(cell));
            }
            y += height;
        }
    }
}

void setCellSelected(UITableView* self, Place place, bool selected, bool animated) {
    // Only a row that has a cell is affected here; a row without one gets its state from askCell
    // when a cell is made.
    msg<void>(cellAt(self, place), "setSelected:animated:"_sel, selected, animated);
}

void clearSelection(UITableView* self) {
    // Moved out first, so the selection is already empty while the cells are told to deselect.
    std::vector<Place> selection = std::move(self->selection);
    self->selection.clear();
    for (Place place : selection) setCellSelected(self, place, false, false);
}

// --- reloading

void reloadData(UITableView* self, SEL) {
    objc::Strong<UITableView> keepAlive(self);
    // The selection is dropped on reload, since old places may not name the same rows afterwards.
    clearSelection(self);
    // Cells are retired into the reuse pool first, so the data source can dequeue them while the
    // table refills.
    for (auto& section : self->cells)
        for (auto& cell : section) retireCell(self, cell);
    for (auto& header : self->headerViews)
        if (header && header->superview == self) msg<void>(header, "removeFromSuperview"_sel);
    self->cells.clear();
    NSInteger sections = askSections(self);
    // Negative counts from the data source are treated as zero.
    self->cells.resize(std::max<NSInteger>(sections, 0));
    for (NSInteger s = 0; s < sections; ++s) self->cells[s].resize(std::max<NSInteger>(askRows(self, s), 0));
    // Heights, then headers, then layout: layOut reads both lists.
    askRowHeights(self);
    askHeaders(self);
    layOut(self);
}

UITableViewCell* dequeueReusableCell(UITableView* self, SEL, NSString* identifier) {
    auto found = self->reusableCells.find(StdStringFromNSString(identifier));
    // nil when no cell with this identifier is pooled; the caller then makes a new one.
    if (found == self->reusableCells.end() || found->second.empty()) return nil;
    // The most recently retired cell comes out first.
    objc::Strong<UITableViewCell> cell = std::move(found->second.back());
    found->second.pop_back();
    msg<void>(cell, "prepareForReuse"_sel);
    return Foundation::autoreleased(std::move(cell));
}

// --- updates

[[noreturn]] void raiseInvalidUpdate(const std::string& reason) {
    NSExceptionRaise(NSInternalInconsistencyException, "Invalid update: " + reason);
}

// Checks the data source's new counts against the old ones and the rows
// deleted and inserted, then keeps the surviving cells, asks for the new
// ones and carries the selection over.
void applyUpdates(UITableView* self) {
    // Taken up front so that changes queued by callbacks during this update start a new batch; the
    // moved-from vectors are cleared because a move does not promise to leave them empty.
    std::vector<Place> deletions = std::move(self->pendingDeletions);
    std::vector<Place> insertions = std::move(self->pendingInsertions);
    self->pendingDeletions.clear();
    self->pendingInsertions.clear();
    // Sorting and unique make a place listed twice count once and let binary_search find places
    // below. Deletions name rows before the update, insertions rows after it.
    std::sort(deletions.begin(), deletions.end());
    deletions.erase(std::unique(deletions.begin(), deletions.end()), deletions.end());
    std::sort(insertions.begin(), insertions.end());
    insertions.erase(std::unique(insertions.begin(), insertions.end()), insertions.end());

    auto oldSections = static_cast<NSInteger>(self->cells.size());
    NSInteger newSections = askSections(self);
    // An update may change rows but not the number of sections.
    if (newSections != oldSections)
        raiseInvalidUpdate(
            "invalid number of sections. The number of sections contained in the table view after the "
            "update (" +
            std::to_string(newSections) +
            ") must be equal to the number of sections "
            "contained in the table view before the update (" +
            std::to_string(oldSections) + ").");
    std::vector<NSInteger> newCounts(oldSections);
    for (NSInteger s = 0; s < oldSections; ++s) {
        auto inSection = [s](const Place& p) { return p.first == s; };
        auto deleted = std::count_if(deletions.begin(), deletions.end(), inSection);
        auto inserted = std::count_if(insertions.begin(), insertions.end(), inSection);
        auto before = static_cast<NSInteger>(self->cells[s].size());
        // Example: 5 rows before, 2 deleted and 1 inserted: the data source must now report 4.
        newCounts[s] = askRows(self, s);
        if (newCounts[s] != before - deleted + inserted)
            raiseInvalidUpdate("invalid number of rows in section " + std::to_string(s) +
                               ". The number of rows contained in an existing section after the update (" +
                               std::to_string(newCounts[s]) +
                               ") must be equal to the number of rows contained in "
                               "that section before the update (" +
                               std::to_string(before) +
                               "), plus or minus the "
                               "number of rows inserted or deleted from that section (" +
                               std::to_string(inserted) + " inserted, " + std::to_string(deleted) + " deleted).");
    }
    // Every deletion must name an existing old row and every insertion a row within the new count;
    // any failure raises before the grid changes.
    for (Place p : deletions)
        if (!holds(self, p))
            raiseInvalidUpdate("attempt to delete row " + std::to_string(p.second) + " from section " +
                               std::to_string(p.first) + ", which does not exist");
    for (Place p : insertions)
        if (p.first < 0 || p.first >= oldSections || p.second < 0 || p.second >= newCounts[p.first])
            raiseInvalidUpdate("attempt to insert row " + std::to_string(p.second) + " into section " +
                               std::to_string(p.first) + ", which does not exist after the update");

    objc::Strong<UITableView> keepAlive(self);
    std::vector<Place> selection;
    for (NSInteger s = 0; s < oldSections; ++s) {
        // Where each old row goes: gone, or its new row.
        std::vector<std::pair<NSInteger, objc::Strong<UITableViewCell>>> survivors;
        for (size_t r = 0; r < self->cells[s].size(); ++r) {
            Place old{s, static_cast<NSInteger>(r)};
            if (std::binary_search(deletions.begin(), deletions.end(), old)) retireCell(self, self->cells[s][r]);
            else survivors.emplace_back(old.second, self->cells[s][r]);
        }
        std::vector<objc::Strong<UITableViewCell>> rows(newCounts[s]);
        size_t next = 0;
        // Example: old rows [a, b, c], row 1 deleted and row 0 inserted: new row 0 is empty, row 1
        // gets a and row 2 gets c; a selection on a moves to row 1, and one on b is lost.
        for (NSInteger r = 0; r < newCounts[s]; ++r) {
            // Inserted rows keep an empty slot, so layOut asks the data source for their cells.
            if (std::binary_search(insertions.begin(), insertions.end(), Place{s, r})) continue;
            auto& [oldRow, cell] = survivors[next++];
            if (isSelected(self, {s, oldRow})) selection.emplace_back(s, r);
            rows[r] = std::move(cell);
        }
        self->cells[s] = std::move(rows);
    }
    self->selection = std::move(selection);
    // Every height is asked again, not only those of the inserted rows.
    askRowHeights(self);
    layOut(self);
}

void collect(std::vector<Place>& into, NSArray* paths) {
    // Elements that are not NSIndexPath objects are skipped.
    for (const auto& path : NSArrayElements(paths))
        if (objc_isKindOfClass(path, NSIndexPath::cls()))
            into.push_back(placeOf(static_cast<NSIndexPath*>(path.get())));
}

// The row animation is ignored. Outside beginUpdates and endUpdates the change applies at once, so
// the data source must already reflect it.
void deleteRows(UITableView* self, SEL, NSArray* paths, NSInteger) {
    collect(self->pendingDeletions, paths);
    if (self->updateDepth == 0) applyUpdates(self);
}

void insertRows(UITableView* self, SEL, NSArray* paths, NSInteger) {
    collect(self->pendingInsertions, paths);
    if (self->updateDepth == 0) applyUpdates(self);
}

// Each valid row loses its cell and gets its height asked again, and layOut then asks for a new
// cell if the row is on screen; invalid places are skipped and the selection is kept.
void reloadRows(UITableView* self, SEL, NSArray* paths, NSInteger) {
    for (const auto& path : NSArrayElements(paths)) {
        if (!objc_isKindOfClass(path, NSIndexPath::cls())) continue;
        Place place = placeOf(static_cast<NSIndexPath*>(path.get()));
        if (!holds(self, place)) continue;
        retireCell(self, self->cells[place.first][place.second]);
        self->rowHeights[place.first][place.second] = askRowHeight(self, place);
    }
    layOut(self);
}

void beginUpdates(UITableView* self, SEL) {
    // Updates nest; only the outermost endUpdates applies them.
    ++self->updateDepth;
}

void endUpdates(UITableView* self, SEL) {
    // An endUpdates without a matching beginUpdates is ignored.
    if (self->updateDepth == 0) return;
    if (--self->updateDepth == 0) applyUpdates(self);
}

// --- counts and cells

NSInteger numberOfSections(UITableView* self, SEL) {
    // Counts come from the grid, not from the data source.
    return static_cast<NSInteger>(self->cells.size());
}

NSInteger numberOfRowsInSection(UITableView* self, SEL, NSInteger section) {
    if (section < 0 || section >= static_cast<NSInteger>(self->cells.size())) return 0;
    return static_cast<NSInteger>(self->cells[section].size());
}

UITableViewCell* cellForRowAtIndexPath(UITableView* self, SEL, NSIndexPath* path) {
    return path ? cellAt(self, placeOf(path)) : nil;
}

// The rows that hold a cell, which layOut limits to those inside the bounds, in section and then
// row order.
NSArray* visibleCells(UITableView* self, SEL) {
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    for (const auto& section : self->cells)
        for (const auto& cell : section)
            if (cell) array->objects.emplace_back(cell);
    return Foundation::autoreleased(std::move(array));
}

NSIndexPath* autoreleasedPath(Place place) {
    return Foundation::autoreleased(NSIndexPathMake(place.second, place.first));
}

NSIndexPath* indexPathForCell(UITableView* self, SEL, UITableViewCell* cell) {
    // A linear search of the grid; a nil cell, or one not on screen, gives nil.
    for (size_t s = 0; s < self->cells.size(); ++s)
        for (size_t r = 0; r < self->cells[s].size(); ++r)
            if (cell && self->cells[s][r].get() == cell)
                return autoreleasedPath({static_cast<NSInteger>(s), static_cast<NSInteger>(r)});
    return nil;
}

// Only point.y matters, and each row covers [y, y + height); a point on a header or past the last
// row gives nil.
NSIndexPath* indexPathForRowAtPoint(UITableView* self, SEL, CGPoint point) {
    CGFloat y = 0;
    for (size_t s = 0; s < self->rowHeights.size(); ++s) {
        y += headerHeight(self, s);
        for (size_t r = 0; r < self->rowHeights[s].size(); ++r) {
            CGFloat height = self->rowHeights[s][r];
            if (point.y >= y && point.y < y + height)
                return autoreleasedPath({static_cast<NSInteger>(s), static_cast<NSInteger>(r)});
            y += height;
        }
    }
    return nil;
}

CGRect rectForRowAtIndexPath(UITableView* self, SEL, NSIndexPath* path) {
    return path ? rowRect(self, placeOf(path)) : CGRectZero;
}

UIView* headerViewForSection(UITableView* self, SEL, NSInteger section) {
    if (section < 0 || section >= static_cast<NSInteger>(self->headerViews.size())) return nil;
    return self->headerViews[section];
}

// --- editing

void setEditingAnimated(UITableView* self, SEL, BOOL editing, BOOL animated) {
    // Setting the current value changes nothing and keeps the selection; a real change clears the
    // selection.
    if (self->editing == editing) return;
    objc::Strong<UITableView> keepAlive(self);
    clearSelection(self);
    self->editing = editing;
    for (size_t s = 0; s < self->cells.size(); ++s)
        for (size_t r = 0; r < self->cells[s].size(); ++r) {
            Place place{static_cast<NSInteger>(s), static_cast<NSInteger>(r)};
            // A cell enters editing only if the data source allows it for its row; empty slots get
            // the state from askCell later.
            msg<void>(self->cells[s][r], "setEditing:animated:"_sel, editing && askCanEdit(self, place), animated);
        }
}

void setEditing(UITableView* self, SEL sel, BOOL editing) {
    setEditingAnimated(self, sel, editing, NO);
}

// --- selection

void selectPlace(UITableView* self, Place place, bool animated) {
    // Programmatic selection: no delegate callbacks are made, and a place outside the grid is
    // ignored.
    if (!holds(self, place)) return;
    if (!multipleSelection(self)) {
        // A copy is walked because the loop erases from the selection.
        std::vector<Place> others = self->selection;
        for (Place other : others)
            if (other != place) {
                std::erase(self->selection, other);
                setCellSelected(self, other, false, animated);
            }
    }
    // Selecting a row that is already selected adds no duplicate, though its cell is told again.
    if (!isSelected(self, place)) self->selection.push_back(place);
    setCellSelected(self, place, true, animated);
}

void deselectPlace(UITableView* self, Place place, bool animated) {
    if (!isSelected(self, place)) return;
    std::erase(self->selection, place);
    setCellSelected(self, place, false, animated);
}

void selectRow(UITableView* self, SEL, NSIndexPath* path, BOOL animated, NSInteger) {
    // A nil path clears the whole selection; the scroll position is ignored.
    if (!path) {
        clearSelection(self);
        return;
    }
    selectPlace(self, placeOf(path), animated);
}

void deselectRow(UITableView* self, SEL, NSIndexPath* path, BOOL animated) {
    if (path) deselectPlace(self, placeOf(path), animated);
}

NSIndexPath* indexPathForSelectedRow(UITableView* self, SEL) {
    // The earliest selection still held, since places are appended in the order chosen.
    return self->selection.empty() ? nil : autoreleasedPath(self->selection.front());
}

NSArray* indexPathsForSelectedRows(UITableView* self, SEL) {
    // nil, not an empty array, when nothing is selected.
    if (self->selection.empty()) return nil;
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    for (Place place : self->selection) array->objects.emplace_back(NSIndexPathMake(place.second, place.first));
    return Foundation::autoreleased(std::move(array));
}

// --- scrolling: the bounds' origin is the content offset

CGPoint contentOffset(UITableView* self, SEL) {
    return self->boundsOrigin;
}

void setContentOffset(UITableView* self, SEL, CGPoint offset) {
    // The offset is not limited to the content size; any offset is taken and the visible rows are
    // recomputed.
    self->boundsOrigin = offset;
    layOut(self);
}

void setContentOffsetAnimated(UITableView* self, SEL sel, CGPoint offset, BOOL) {
    setContentOffset(self, sel, offset);
}

CGSize contentSize(UITableView* self, SEL) {
    // Sums headers and row heights; rowHeights has one list per section because askRowHeights
    // resizes it whenever the grid changes.
    CGFloat height = 0;
    for (size_t s = 0; s < self->cells.size(); ++s) {
        height += headerHeight(self, s);
        for (CGFloat row : self->rowHeights[s]) height += row;
    }
    return {self->frame.size.width, height};
}

// Scrolls just enough to bring the whole row inside the bounds.
void scrollToRow(UITableView* self, SEL, NSIndexPath* path, NSInteger, BOOL) {
    // Example: offset 0, frame height 100 and a row from y 132 to 176 move the offset to 76; a row
    // above the offset brings the offset to its top; a row already inside keeps the offset. The
    // position and animated flags are ignored.
    if (!path || !holds(self, placeOf(path))) return;
    CGRect rect = rowRect(self, placeOf(path));
    CGPoint offset = self->boundsOrigin;
    if (rect.origin.y < offset.y) offset.y = rect.origin.y;
    else if (CGRectGetMaxY(rect) > offset.y + self->frame.size.height)
        offset.y = CGRectGetMaxY(rect) - self->frame.size.height;
    setContentOffset(self, nullptr, offset);
}

// A new size shows other rows.
void setFrame(UITableView* self, SEL sel, CGRect frame) {
    // The superclass stores the frame first, since layOut reads it.
    msgSuper<void>(UITableView::cls(), self, sel, frame);
    layOut(self);
}

void setBounds(UITableView* self, SEL sel, CGRect bounds) {
    msgSuper<void>(UITableView::cls(), self, sel, bounds);
    layOut(self);
}

UITableView* initWithFrameStyle(UITableView* self, SEL, CGRect frame, NSInteger style) {
    // Goes straight to the superclass's initWithFrame:, then records the style.
    self = msgSuper<UITableView*>(UITableView::cls(), self, "initWithFrame:"_sel, frame);
    if (self) self->style = style;
    return self;
}

// The ask functions turn these references into strong ones for the length of each call.
id dataSource(UITableView* self, SEL) {
    return self->dataSource.get();
}

void setDataSource(UITableView* self, SEL, id source) {
    self->dataSource = source;
}

id delegate(UITableView* self, SEL) {
    return self->delegate.get();
}

void setDelegate(UITableView* self, SEL, id delegate) {
    self->delegate = delegate;
}

Class registerUITableView() {
    // rowHeight is read only when heights are asked again, in a reload, an update or a row reload,
    // so changing it alone does not move rows.
    return objc::ClassBuilder<UITableView>("UITableView", UIView::cls())
        .method("initWithFrame:style:", &initWithFrameStyle)
        .property<&UITableView::style>("style")
        .method("dataSource", &dataSource)
        .method("setDataSource:", &setDataSource)
        .method("delegate", &delegate)
        .method("setDelegate:", &setDelegate)
        .method("reloadData", &reloadData)
        .method("dequeueReusableCellWithIdentifier:", &dequeueReusableCell)
        .method("numberOfSections", &numberOfSections)
        .method("numberOfRowsInSection:", &numberOfRowsInSection)
        .method("cellForRowAtIndexPath:", &cellForRowAtIndexPath)
        .method("visibleCells", &visibleCells)
        .method("indexPathForCell:", &indexPathForCell)
        .method("indexPathForRowAtPoint:", &indexPathForRowAtPoint)
        .method("rectForRowAtIndexPath:", &rectForRowAtIndexPath)
        .method("headerViewForSection:", &headerViewForSection)
        .method("beginUpdates", &beginUpdates)
        .method("endUpdates", &endUpdates)
        .method("deleteRowsAtIndexPaths:withRowAnimation:", &deleteRows)
        .method("insertRowsAtIndexPaths:withRowAnimation:", &insertRows)
        .method("reloadRowsAtIndexPaths:withRowAnimation:", &reloadRows)
        .property<&UITableView::editing>("isEditing")
        .method("setEditing:", &setEditing)
        .method("setEditing:animated:", &setEditingAnimated)
        .property<&UITableView::allowsSelection>("allowsSelection", "setAllowsSelection:")
        .property<&UITableView::allowsSelectionDuringEditing>("allowsSelectionDuringEditing",
                                                              "setAllowsSelectionDuringEditing:")
        .property<&UITableView::allowsMultipleSelection>("allowsMultipleSelection", "setAllowsMultipleSelection:")
        .property<&UITableView::allowsMultipleSelectionDuringEditing>("allowsMultipleSelectionDuringEditing",
                                                                      "setAllowsMultipleSelectionDuringEditing:")
        .method("selectRowAtIndexPath:animated:scrollPosition:", &selectRow)
        .method("deselectRowAtIndexPath:animated:", &deselectRow)
        .method("indexPathForSelectedRow", &indexPathForSelectedRow)
        .method("indexPathsForSelectedRows", &indexPathsForSelectedRows)
        .method("scrollToRowAtIndexPath:atScrollPosition:animated:", &scrollToRow)
        .method("contentOffset", &contentOffset)
        .method("setContentOffset:", &setContentOffset)
        .method("setContentOffset:animated:", &setContentOffsetAnimated)
        .method("contentSize", &contentSize)
        .method("setFrame:", &setFrame)
        .method("setBounds:", &setBounds)
        .property<&UITableView::rowHeight>("rowHeight", "setRowHeight:")
        .property<&UITableView::separatorStyle>("separatorStyle", "setSeparatorStyle:")
        .property<&UITableView::tableHeaderView>("tableHeaderView", "setTableHeaderView:")
        .property<&UITableView::tableFooterView>("tableFooterView", "setTableFooterView:")
        .registerClass();
}

}  // namespace

Class UITableView::cls() {
    static const Class registered = registerUITableView();
    return registered;
}

namespace UIKit {

// Plays a finger tap on a row and returns whether the tap was taken. It refuses non-tables, nil or
// out-of-grid paths, rows without a cell, cells that take no touches, tables that forbid
// selection, and rows the delegate will not highlight.
bool tapTableViewRow(id tableView, NSIndexPath* indexPath) {
    if (!objc_isKindOfClass(tableView, UITableView::cls()) || !indexPath) return false;
    // Drains what the delegate callbacks autorelease; self and path are held strongly so they
    // outlive it and every callback.
    objc::AutoreleasePool pool;
    objc::Strong<UITableView> self(static_cast<UITableView*>(tableView));
    objc::Strong<NSIndexPath> path(indexPath);
    if (!holds(self, placeOf(path))) return false;
    // The finger lands on the row's cell: a row off screen has none.
    UITableViewCell* cell = cellAt(self, placeOf(path));
    if (!cell || !UIViewTakesTouches(cell)) return false;
    // While editing, either of the during-editing flags allows a tap.
    bool allowed = self->editing ? self->allowsSelectionDuringEditing || self->allowsMultipleSelectionDuringEditing
                                 : self->allowsSelection;
    if (!allowed) return false;
    objc::Strong<objc_object> delegate = self->delegate.get();
    if (answers(delegate, "tableView:shouldHighlightRowAtIndexPath:"_sel) &&
        !msg<BOOL>(delegate, "tableView:shouldHighlightRowAtIndexPath:"_sel, self.get(), path.get()))
        return false;
    UITableView* table = self;

    // User deselection: willDeselectRowAtIndexPath: may redirect the path or veto it with nil, and
    // didDeselectRowAtIndexPath: hears the path actually used.
    auto deselectByUser = [&](Place place) {
        objc::Strong<NSIndexPath> p = NSIndexPathMake(place.second, place.first);
        if (answers(delegate, "tableView:willDeselectRowAtIndexPath:"_sel)) {
            p = msg<NSIndexPath*>(delegate, "tableView:willDeselectRowAtIndexPath:"_sel, table, p.get());
            if (!p) return;
        }
        deselectPlace(table, placeOf(p), false);
        if (answers(delegate, "tableView:didDeselectRowAtIndexPath:"_sel))
            msg<void>(delegate, "tableView:didDeselectRowAtIndexPath:"_sel, table, p.get());
    };

    // With multiple selection, a tap on a selected row only deselects it.
    if (multipleSelection(table) && isSelected(table, placeOf(path))) {
        deselectByUser(placeOf(path));
        return true;
    }
    if (answers(delegate, "tableView:willSelectRowAtIndexPath:"_sel)) {
        // The delegate may redirect the tap to another row; nil, or a place outside the grid,
        // cancels it.
        path = msg<NSIndexPath*>(delegate, "tableView:willSelectRowAtIndexPath:"_sel, table, path.get());
        if (!path || !holds(table, placeOf(path))) return false;
    }
    if (!multipleSelection(table)) {
        // With single selection the other rows are deselected through the user path first, so the
        // delegate hears each deselection before the new selection.
        std::vector<Place> others = table->selection;
        for (Place other : others)
            if (other != placeOf(path)) deselectByUser(other);
    }
    // didSelectRowAtIndexPath: hears the path after any redirection.
    selectPlace(table, placeOf(path), false);
    if (answers(delegate, "tableView:didSelectRowAtIndexPath:"_sel))
        msg<void>(delegate, "tableView:didSelectRowAtIndexPath:"_sel, table, path.get());
    return true;
}

}  // namespace UIKit

// The Clock app's screens in the current process, for tests and the device:
// it starts the app's UI as the app does at launch and plays a user's hands
// on it. Every action goes through the runtime (the messages UIKit would
// send for a touch), so whatever replaced the Clock's methods sees it. What
// UIKit defers (a bar button's action) runs on the main run loop, which only
// the caller advances (runMainLoop).
//
//   MobileTimerRegisterClasses();
//   ClockRegisterClasses();
//   Clock::App app;              // the alarm list, on screen and active
//   app.pressAddButton();
//   app.runMainLoop();           // the editor is up
//   app.setEditorTime(6, 45);
//   app.pressDone();
//   app.runMainLoop();           // the alarm is saved, the list shows it
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Clock {

// A row of the alarm list as the user reads it; a row off screen shows
// nothing.
struct AlarmRow {
    std::string time;  // "07:30"
    std::string title;
    std::optional<bool> on;  // the row's switch; none where it is not shown (while editing)
    bool shown = true;
    friend bool operator==(const AlarmRow&, const AlarmRow&) = default;

    static AlarmRow offScreen() {
        AlarmRow row;
        row.shown = false;
        return row;
    }
};

// A cell's two texts.
struct CellTexts {
    std::string text;
    std::string detail;
    friend bool operator==(const CellTexts&, const CellTexts&) = default;
};

class App {
public:
    // A window whose root is a navigation controller over a new
    // AlarmViewController; it becomes key and visible, and the application
    // becomes active. The Clock's classes must be registered first.
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs what is due on the main run loop now.
    void runMainLoop();

    // The user's hands reach only what is on screen and takes touches
    // (UIViewIsVisible, UIViewTakesTouches): a step that finds nothing to
    // touch does nothing and answers false.

    // --- the list
    // A touch on a row: the table's tap recognizers see it first (one that
    // cancels the view's touches keeps it), then the row is tapped as UIKit
    // plays it (UIKit::tapTableViewRow). A row past the last one is touched
    // where it would lie, below the last row, where no row is; a row off
    // screen cannot be touched.
    bool tapRow(NSInteger row);
    // The list scrolled so that its content at `y` is at the top.
    void scrollList(CGFloat y);
    // The list's own way to the editor, as the row's tap outside editing.
    void showEditViewForRow(NSInteger row);
    bool pressEditButton();
    bool pressAddButton();
    // The row's on/off switch flipped to `on`; false when the row shows no
    // switch to touch (none on screen, or the list is editing).
    bool setAlarmSwitch(NSInteger row, bool on);

    // --- the editor, while one is open
    // The user turns the time picker's wheels to that time.
    bool setEditorTime(NSInteger hour, NSInteger minute);
    bool setEditorSnooze(bool on);
    bool pressDone();
    bool pressCancel();
    // A tap on the editor's row (on the cell, not on a control in it).
    bool tapEditorRow(NSInteger section, NSInteger row);
    // Controls that were added inside the editor's cells (not the cells'
    // accessory views), found by walking each cell's content view: a
    // slider set to `value`, the `index`th switch (in the order of the cells)
    // flipped. Each answers false when there is no such control.
    bool setEditorSlider(float value);
    bool setEditorSwitch(size_t index, bool on);
    // The editor's table scrolled so that its content at `y` is at the top.
    void scrollEditor(CGFloat y);

    // --- the screen in front, list or editor
    // The user swipes the table in front up (`down`, showing the rows below)
    // or down by a screenful; false when it shows its end already.
    bool scrollPage(bool down);
    // A screen presented over the list or the editor (an ad), or nil; its
    // close button dismisses it.
    id coveringScreen() const;
    bool closeCoveringScreen();

    // --- readings; they send no message that changes anything
    id window() const;
    id navigationController() const;
    id alarmList() const;
    // The open editor, or nil; it may be covered (coveringScreen).
    id editor() const;
    // The editor's table, or nil.
    id editorTable() const;
    bool editing() const;
    // The list's rows as the user reads them, every row of the table.
    std::vector<AlarmRow> rows() const;
    // The editor's cells by section, as its table shows them; empty while
    // no editor is open, and empty texts for a row off screen.
    std::vector<std::vector<CellTexts>> editorCells() const;
    // Every cell of the editor's table by section (as above), for code that
    // looks into them (controls that were added to a cell); nil for a row
    // off screen.
    std::vector<std::vector<objc::Strong<objc_object>>> editorCellObjects() const;
    // The controls of that class inside the editor's cells' content views,
    // in the order of the cells.
    std::vector<objc::Strong<objc_object>> editorControls(const char* className) const;

private:
    objc::Strong<objc_object> window_;
    objc::Strong<objc_object> navigation_;
};

}  // namespace Clock

/*
 * Drives the Clock app as a user would: it builds a window whose root is a navigation controller
 * over the alarm list, then taps rows, flips switches, moves sliders, scrolls and presses bar
 * buttons, each only on views that are on screen and take touches. Readings find the list as the
 * navigation controller's top controller and the editor as the top of the navigation controller
 * the list presents, so each call sees the screens as they are now. Each entry point opens its own
 * autorelease pool; runMainLoop is where queued dispatch work runs until none is left.
 */
#include "App.h"

#include "clock_cells.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIControl.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UITableView.h>
#include <UIKit/UIView.h>
#include <dispatch/dispatch.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <algorithm>

namespace Clock {

namespace {

objc::Strong<objc_object> makeWith(const char* className, SEL init) {
    return objc::adopt(msg(msg(objc_getClass(className), "alloc"_sel), init));
}

std::string textOf(id label) {
    return StdStringFromNSString(msg(label, "text"_sel));
}

// The cell that the table shows at the index path (as of its last reload).
objc::Strong<objc_object> cellAt(id tableView, NSInteger section, NSInteger row) {
    // NSIndexPathMake takes the row first, then the section.
    objc::Strong<NSIndexPath> path = NSIndexPathMake(row, section);
    // UIKit answers nil for a row with no visible cell; callers treat that as off screen.
    return msg(tableView, "cellForRowAtIndexPath:"_sel, path.get());
}

NSInteger rowsIn(id tableView, NSInteger section) {
    return msg<NSInteger>(tableView, "numberOfRowsInSection:"_sel, section);
}

NSInteger sectionsIn(id tableView) {
    return msg<NSInteger>(tableView, "numberOfSections"_sel);
}

id editorTableOf(id editor) {
    // Reads the editor's _tableView ivar by name instead of calling a method; no editor gives nil.
    return editor ? object_getIvar(editor, class_getInstanceVariable(object_getClass(editor), "_tableView")) : nil;
}

// What a finger can reach: on screen and taking touches.
bool reachable(id view) {
    return UIViewIsVisible(view) && UIViewTakesTouches(view);
}

// A bar button of the controller's navigation bar: shown with its view.
bool pressBarButton(id controller, id item) {
    // The controller's view must be reachable, not the button itself; the press is then left to
    // UIKit.
    return reachable(msg(controller, "view"_sel)) && UIKit::pressBarButtonItem(item);
}

// A user's flip of a switch: its value, then its value-changed actions.
bool flipSwitch(id control, bool on) {
    if (!reachable(control)) return false;
    // setOn:animated: sends no action by itself, so the value-changed event is sent explicitly, as
    // a touch would send it.
    msg<void>(control, "setOn:animated:"_sel, on, YES);
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventValueChanged});
    return true;
}

}  // namespace

App::App() {
    objc::AutoreleasePool pool;
    CGRect bounds = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    window_ = objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, bounds));
    objc::Strong<objc_object> list = makeWith("AlarmViewController", "init"_sel);
    navigation_ = objc::adopt(
        msg(msg(objc_getClass("UINavigationController"), "alloc"_sel), "initWithRootViewController:"_sel, list.get()));
    msg<void>(window_, "setRootViewController:"_sel, navigation_.get());
    msg<void>(window_, "makeKeyAndVisible"_sel);
    // The application is made active only once the window is key and visible.
    UIKit::applicationBecomeActive();
}

App::~App() {
    objc::AutoreleasePool pool;
    // A presented editor is dismissed without animation before the root controller is detached
    // from the window.
    msg<void>(alarmList(), "dismissViewControllerAnimated:completion:"_sel, NO, dispatch_block_t{});
    msg<void>(window_, "setRootViewController:"_sel, nil);
}

void App::runMainLoop() {
    objc::AutoreleasePool pool;
    dispatch::runUntilIdle();
}

// --- the list

bool App::tapRow(NSInteger row) {
    objc::AutoreleasePool pool;
    id tableView = msg(alarmList(), "tableView"_sel);
    if (!reachable(tableView)) return false;
    objc::Strong<NSIndexPath> path = NSIndexPathMake(row, 0);
    // The table's own tap recognizers see the touch first; one that cancels
    // the view's touches keeps it from selecting the row.
    bool cancels = false;
    // One enabled recognizer that cancels touches in the view is enough; after that the || skips
    // the other checks.
    for (id recognizer : NSArrayElements(msg(tableView, "gestureRecognizers"_sel)))
        cancels =
            cancels || (msg<BOOL>(recognizer, "isEnabled"_sel) && msg<BOOL>(recognizer, "cancelsTouchesInView"_sel));
    CGPoint point;
    NSInteger count = rowsIn(tableView, 0);
    // An existing row is tapped at its centre, and only when the table has a cell for it.
    if (row < count) {
        if (!cellAt(tableView, 0, row)) return false;  // off screen
        CGRect rect = msg<CGRect>(tableView, "rectForRowAtIndexPath:"_sel, path.get());
        point = CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect));
    } else {
        // Below the last row, as far down as the row would be.
        CGFloat height = msg<CGFloat>(tableView, "rowHeight"_sel);
        CGRect last = count > 0
                          ? msg<CGRect>(tableView, "rectForRowAtIndexPath:"_sel, NSIndexPathMake(count - 1, 0).get())
                          : CGRectZero;
        // With rowHeight 44, the last row ending at y 132 and row equal to count plus 1, the point
        // is 132 + 1.5 × 44 = 198, the middle of the second slot past the end; with no rows, last
        // is CGRectZero and slots start at 0.
        point = CGPointMake(CGRectGetMidX(msg<CGRect>(tableView, "bounds"_sel)),
                            CGRectGetMaxY(last) + (static_cast<CGFloat>(row - count) + 0.5) * height);
    }
    // When tapView returns more than zero and a recognizer cancels touches, the row is not
    // selected, yet the tap still counts as made.
    if (UIKit::tapView(tableView, point) > 0 && cancels) return true;
    UIKit::tapTableViewRow(tableView, path);
    return true;
}

void App::scrollList(CGFloat y) {
    objc::AutoreleasePool pool;
    // The offset is set directly, with no clamping and no animation.
    msg<void>(msg(alarmList(), "tableView"_sel), "setContentOffset:"_sel, CGPointMake(0, y));
}

void App::showEditViewForRow(NSInteger row) {
    objc::AutoreleasePool pool;
    // Goes straight to the controller's showEditViewForRow:, which opens nothing for a row the
    // store lacks.
    msg<void>(alarmList(), "showEditViewForRow:"_sel, row);
}

bool App::pressEditButton() {
    objc::AutoreleasePool pool;
    return pressBarButton(alarmList(), msg(msg(alarmList(), "navigationItem"_sel), "leftBarButtonItem"_sel));
}

bool App::pressAddButton() {
    objc::AutoreleasePool pool;
    return pressBarButton(alarmList(), msg(msg(alarmList(), "navigationItem"_sel), "rightBarButtonItem"_sel));
}

bool App::setAlarmSwitch(NSInteger row, bool on) {
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> cell = cellAt(msg(alarmList(), "tableView"_sel), 0, row);
    // The accessory of a list cell is the alarm's switch that cellForRow put there.
    return flipSwitch(msg(cell, "accessoryView"_sel), on);
}

// --- the editor

bool App::setEditorTime(NSInteger hour, NSInteger minute) {
    objc::AutoreleasePool pool;
    // The picker is found through the editor view's timePicker.
    id picker = msg(msg(editor(), "view"_sel), "timePicker"_sel);
    if (!reachable(picker)) return false;
    // The picker's setters wrap values, so 25 becomes 1 and -1 becomes 23; minutes likewise modulo
    // 60.
    msg<void>(picker, "setHour:"_sel, hour);
    msg<void>(picker, "setMinute:"_sel, minute);
    return true;
}

bool App::setEditorSnooze(bool on) {
    objc::AutoreleasePool pool;
    // The snooze cell is chosen by position alone, section 0 row 3; if the editor's rows are
    // reordered, a different cell's accessory is flipped.
    objc::Strong<objc_object> cell = cellAt(editorTable(), 0, 3);
    return flipSwitch(msg(cell, "accessoryView"_sel), on);
}

bool App::pressDone() {
    objc::AutoreleasePool pool;
    return pressBarButton(editor(), msg(msg(editor(), "navigationItem"_sel), "rightBarButtonItem"_sel));
}

bool App::pressCancel() {
    objc::AutoreleasePool pool;
    return pressBarButton(editor(), msg(msg(editor(), "navigationItem"_sel), "leftBarButtonItem"_sel));
}

bool App::tapEditorRow(NSInteger section, NSInteger row) {
    objc::AutoreleasePool pool;
    id table = editorTable();
    objc::Strong<NSIndexPath> path = NSIndexPathMake(row, section);
    // The table must be reachable; the result is then UIKit's row tap.
    return reachable(table) && UIKit::tapTableViewRow(table, path);
}

bool App::setEditorSlider(float value) {
    objc::AutoreleasePool pool;
    // Only the first slider in section and row order is moved.
    std::vector<objc::Strong<objc_object>> sliders = editorControls("UISlider");
    if (sliders.empty() || !reachable(sliders.front())) return false;
    msg<void>(sliders.front(), "setValue:animated:"_sel, value, YES);
    // setValue:animated: sends no action, so value-changed is sent as a drag would send it.
    msg<void>(sliders.front(), "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventValueChanged});
    return true;
}

bool App::setEditorSwitch(size_t index, bool on) {
    objc::AutoreleasePool pool;
    std::vector<objc::Strong<objc_object>> switches = editorControls("UISwitch");
    // index counts switches in section and row order, over the cells the table has at the moment.
    return index < switches.size() && flipSwitch(switches[index], on);
}

void App::scrollEditor(CGFloat y) {
    objc::AutoreleasePool pool;
    msg<void>(editorTable(), "setContentOffset:"_sel, CGPointMake(0, y));
}

// --- the screen in front

bool App::scrollPage(bool down) {
    objc::AutoreleasePool pool;
    // The editor's table while an editor is shown, otherwise the list's.
    id table = editor() ? editorTable() : msg(alarmList(), "tableView"_sel);
    if (!reachable(table)) return false;
    CGFloat page = msg<CGRect>(table, "bounds"_sel).size.height;
    CGFloat end = std::max<CGFloat>(0, msg<CGSize>(table, "contentSize"_sel).height - page);
    CGFloat from = msg<CGPoint>(table, "contentOffset"_sel).y;
    // With bounds height 500 and content height 1200, end is 700; from 600, down gives 1100,
    // clamped to 700; at 700 already, nothing moves and false is returned.
    CGFloat to = std::clamp<CGFloat>(from + (down ? page : -page), 0, end);
    if (to == from) return false;
    msg<void>(table, "setContentOffset:"_sel, CGPointMake(0, to));
    return true;
}

id App::coveringScreen() const {
    // The editor's own navigation controller is presented by the list, so it is not counted as
    // covering.
    id editorContainer = msg(editor(), "navigationController"_sel);
    // Walks up from the editor, or from the list when no editor is shown, through each navigation
    // controller, returning the first other presented controller.
    for (id shown = editor() ? editor() : alarmList(); shown; shown = msg(shown, "navigationController"_sel))
        if (id presented = msg(shown, "presentedViewController"_sel); presented && presented != editorContainer)
            return presented;
    return nil;
}

bool App::closeCoveringScreen() {
    objc::AutoreleasePool pool;
    id covering = coveringScreen();
    if (!covering) return false;
    // Dismissed with animation; the dismissal may finish only once runMainLoop runs.
    msg<void>(covering, "dismissViewControllerAnimated:completion:"_sel, YES, dispatch_block_t{});
    return true;
}

// --- readings

id App::window() const {
    return window_;
}

id App::navigationController() const {
    return navigation_;
}

id App::alarmList() const {
    // The top of the navigation stack, which is the list as long as nothing is pushed onto it.
    return msg(navigation_, "topViewController"_sel);
}

id App::editor() const {
    id presented = msg(alarmList(), "presentedViewController"_sel);
    // Only a presented controller that answers topViewController counts; with nothing presented,
    // the message goes to nil and gives NO.
    if (!msg<BOOL>(presented, "respondsToSelector:"_sel, "topViewController"_sel)) return nil;
    id top = msg(presented, "topViewController"_sel);
    return objc_isKindOfClass(top, objc_getClass("EditAlarmViewController")) ? top : nil;
}

id App::editorTable() const {
    return editorTableOf(editor());
}

bool App::editing() const {
    return msg<BOOL>(alarmList(), "isEditing"_sel);
}

std::vector<AlarmRow> App::rows() const {
    objc::AutoreleasePool pool;
    id tableView = msg(alarmList(), "tableView"_sel);
    std::vector<AlarmRow> rows;
    // One entry per row the table counts; a row without a visible cell becomes an offScreen entry,
    // so the index still equals the row.
    for (NSInteger row = 0, count = rowsIn(tableView, 0); row < count; ++row) {
        objc::Strong<objc_object> cell = cellAt(tableView, 0, row);
        if (!cell) {
            rows.push_back(AlarmRow::offScreen());
            continue;
        }
        id control = msg(cell, "accessoryView"_sel);
        std::optional<bool> on;
        // The switch state is given only while the switch is visible; the table takes it out of
        // the row while editing, which leaves the value empty.
        if (UIViewIsVisible(control)) on = msg<BOOL>(control, "isOn"_sel);
        rows.push_back({textOf(msg(cell, "textLabel"_sel)), textOf(msg(cell, "detailTextLabel"_sel)), on});
    }
    return rows;
}

std::vector<std::vector<objc::Strong<objc_object>>> App::editorCellObjects() const {
    objc::AutoreleasePool pool;
    std::vector<std::vector<objc::Strong<objc_object>>> sections;
    id tableView = editorTable();
    if (!tableView) return sections;
    // A row without a visible cell gives a null entry, so each position still matches its section
    // and row.
    for (NSInteger section = 0, count = sectionsIn(tableView); section < count; ++section) {
        auto& cells = sections.emplace_back();
        for (NSInteger row = 0, rows = rowsIn(tableView, section); row < rows; ++row)
            cells.push_back(cellAt(tableView, section, row));
    }
    return sections;
}

std::vector<objc::Strong<objc_object>> App::editorControls(const char* className) const {
    objc::AutoreleasePool pool;
    std::vector<objc::Strong<objc_object>> found;
    Class cls = objc_getClass(className);
    for (const auto& cells : editorCellObjects())
        for (const auto& cell : cells)
            for (auto& control : UIViewSubviewsOfClass(msg(cell, "contentView"_sel), cls))
                found.push_back(std::move(control));
    return found;
}

std::vector<std::vector<CellTexts>> App::editorCells() const {
    objc::AutoreleasePool pool;
    std::vector<std::vector<CellTexts>> sections;
    for (const auto& cells : editorCellObjects()) {
        auto& texts = sections.emplace_back();
        for (const auto& cell : cells)
            texts.push_back({textOf(msg(cell, "textLabel"_sel)), textOf(msg(cell, "detailTextLabel"_sel))});
    }
    return sections;
}

}  // namespace Clock

// The Clock's alarm list with the library injected, played by a user's
// hands, and a witness of what the Clock's store and the list's table are
// told, in order.
#pragma once

#include "clock_fixture.h"

#include <UIKit/NSIndexPath.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UITableView.h>
#include <ads/AdClientControls.h>
#include <device/system_log.h>
#include <objc/runtime.h>

#include <string>
#include <vector>

namespace testing_support {

// Alarm identifiers, and the list's rows, as tests compare them.
using Ids = std::vector<std::string>;
using Rows = std::vector<NSInteger>;

// The calls that reached the store and the list's table since watching
// began: "removeAlarm: A3", "deleteRows: 3 animation 0", "beginUpdates"...
// Each replaced method hands the call on unchanged.
class HostCalls {
public:
    static std::vector<std::string>& log() {
        static std::vector<std::string> calls;
        return calls;
    }

    // Starts recording; the table's calls count only for `table`.
    static void watch(id table) {
        watchedTable() = table;
        if (installed()) return;
        installed() = true;
        replace("AlarmManager", "removeAlarm:", &removeAlarm, removeAlarmOriginal());
        replace("AlarmManager", "updateAlarm:active:", &updateAlarm, updateAlarmOriginal());
        replace("AlarmManager", "loadAlarms", &loadAlarms, loadAlarmsOriginal());
        replace("UITableView", "beginUpdates", &beginUpdates, beginUpdatesOriginal());
        replace("UITableView", "endUpdates", &endUpdates, endUpdatesOriginal());
        replace("UITableView", "reloadData", &reloadData, reloadDataOriginal());
        replace("UITableView", "deleteRowsAtIndexPaths:withRowAnimation:", &deleteRows, deleteRowsOriginal());
        replace("AlarmViewController", "showEditViewForRow:", &showEditView, showEditViewOriginal());
        replace("AlarmViewController", "reloadState", &reloadState, reloadStateOriginal());
    }

    // The recorded calls that start with one of `prefixes`, and forgets all.
    static std::vector<std::string> take(std::initializer_list<std::string_view> prefixes = {}) {
        std::vector<std::string> kept;
        for (const auto& call : log()) {
            bool wanted = prefixes.size() == 0;
            for (auto prefix : prefixes) wanted = wanted || call.starts_with(prefix);
            if (wanted) kept.push_back(call);
        }
        log().clear();
        return kept;
    }

private:
    template <class Fn>
    static void replace(const char* cls, const char* sel, Fn replacement, Fn& original) {
        Method method = class_getInstanceMethod(objc_getClass(cls), sel_registerName(sel));
        ASSERT_NE(method, nullptr) << cls << " " << sel;
        original = reinterpret_cast<Fn>(method_setImplementation(method, reinterpret_cast<IMP>(replacement)));
    }

    static bool& installed() {
        static bool done = false;
        return done;
    }
    static id& watchedTable() {
        static id table = nil;
        return table;
    }
    static std::string idOf(id alarm) { return StdStringFromNSString(msg(alarm, "alarmID"_sel)); }

    using RemoveAlarm = void (*)(id, SEL, id);
    using UpdateAlarm = void (*)(id, SEL, id, BOOL);
    using Plain = void (*)(id, SEL);
    using DeleteRows = void (*)(id, SEL, id, NSInteger);
    using ShowEditView = void (*)(id, SEL, NSInteger);

    static RemoveAlarm& removeAlarmOriginal() {
        static RemoveAlarm f;
        return f;
    }
    static UpdateAlarm& updateAlarmOriginal() {
        static UpdateAlarm f;
        return f;
    }
    static Plain& loadAlarmsOriginal() {
        static Plain f;
        return f;
    }
    static Plain& beginUpdatesOriginal() {
        static Plain f;
        return f;
    }
    static Plain& endUpdatesOriginal() {
        static Plain f;
        return f;
    }
    static Plain& reloadDataOriginal() {
        static Plain f;
        return f;
    }
    static DeleteRows& deleteRowsOriginal() {
        static DeleteRows f;
        return f;
    }
    static ShowEditView& showEditViewOriginal() {
        static ShowEditView f;
        return f;
    }
    static Plain& reloadStateOriginal() {
        static Plain f;
        return f;
    }

    static void removeAlarm(id self, SEL sel, id alarm) {
        log().push_back("removeAlarm: " + idOf(alarm));
        removeAlarmOriginal()(self, sel, alarm);
    }
    static void updateAlarm(id self, SEL sel, id alarm, BOOL active) {
        log().push_back("updateAlarm: " + idOf(alarm) + (active ? " on" : " off"));
        updateAlarmOriginal()(self, sel, alarm, active);
    }
    static void loadAlarms(id self, SEL sel) {
        log().push_back("loadAlarms");
        loadAlarmsOriginal()(self, sel);
    }
    static void beginUpdates(id self, SEL sel) {
        if (self == watchedTable()) log().push_back("beginUpdates");
        beginUpdatesOriginal()(self, sel);
    }
    static void endUpdates(id self, SEL sel) {
        if (self == watchedTable()) log().push_back("endUpdates");
        endUpdatesOriginal()(self, sel);
    }
    static void reloadData(id self, SEL sel) {
        if (self == watchedTable()) log().push_back("reloadData");
        reloadDataOriginal()(self, sel);
    }
    static void deleteRows(id self, SEL sel, id paths, NSInteger animation) {
        if (self == watchedTable()) {
            std::string call = "deleteRows:";
            for (id path : NSArrayElements(paths))
                call += " " + std::to_string(msg<NSInteger>(path, "section"_sel)) + "." +
                        std::to_string(msg<NSInteger>(path, "row"_sel));
            log().push_back(call + " animation " + std::to_string(animation));
        }
        deleteRowsOriginal()(self, sel, paths, animation);
    }
    static void showEditView(id self, SEL sel, NSInteger row) {
        log().push_back("showEditViewForRow: " + std::to_string(row));
        showEditViewOriginal()(self, sel, row);
    }
    static void reloadState(id self, SEL sel) {
        log().push_back("reloadState");
        reloadStateOriginal()(self, sel);
    }
};

class ClockListTest : public ClockTest {
protected:
    // The alarm list, also while another screen is pushed over it.
    id list() {
        return msg(msg(app->navigationController(), "viewControllers"_sel), "objectAtIndex:"_sel, NSUInteger{0});
    }
    id listView() { return msg(list(), "view"_sel); }
    id table() { return msg(list(), "tableView"_sel); }
    CGRect listFrame() { return msg<CGRect>(listView(), "frame"_sel); }
    CGFloat listHeight() { return listFrame().size.height; }
    // The rows that the list's table holds, as of its last reload.
    NSInteger shownRows() { return msg<NSInteger>(table(), "numberOfRowsInSection:"_sel, NSInteger{0}); }

    // Alarms "A0", "A1"... at 6:00, 7:00...; only the first is on unless
    // `on` says which are.
    void addAlarms(int count, std::vector<bool> on = {}) {
        for (int i = 0; i < count; ++i)
            addClockAlarm("A" + std::to_string(i), 6 + i, on.empty() ? i == 0 : bool(on[i]));
    }

    // The list started without ads, so that its height moves only by the
    // steps of the test.
    void startWithoutAds() {
        AdClient::setLoadsFail("No ad to show.");
        start();
    }

    // A user's finger at a point of the table: the table's tap recognizers
    // see it first; one that cancels the touches keeps it from the row.
    void tapTableAt(CGPoint point) {
        {
            objc::AutoreleasePool pool;
            bool cancels = false;
            for (id recognizer : NSArrayElements(msg(table(), "gestureRecognizers"_sel)))
                cancels = cancels || msg<BOOL>(recognizer, "cancelsTouchesInView"_sel);
            int recognized = UIKit::tapView(table(), point);
            id path = msg(table(), "indexPathForRowAtPoint:"_sel, point);
            if (!(recognized > 0 && cancels) && path) UIKit::tapTableViewRow(table(), static_cast<NSIndexPath*>(path));
        }
        app->runMainLoop();
    }
    void tapRow(NSInteger row) {
        objc::Strong<NSIndexPath> path = NSIndexPathMake(row, 0);
        CGRect rect = msg<CGRect>(table(), "rectForRowAtIndexPath:"_sel, path.get());
        ASSERT_GT(rect.size.height, 0) << "row " << row << " is not shown";
        tapTableAt(CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect)));
    }
    // A tap in the table's empty part below its last row.
    void tapBelowTheRows() {
        CGFloat bottom = 0;
        for (NSInteger row = 0, rows = msg<NSInteger>(table(), "numberOfRowsInSection:"_sel, NSInteger{0}); row < rows;
             ++row) {
            objc::Strong<NSIndexPath> path = NSIndexPathMake(row, 0);
            bottom = std::max(bottom, CGRectGetMaxY(msg<CGRect>(table(), "rectForRowAtIndexPath:"_sel, path.get())));
        }
        tapTableAt(CGPointMake(20, bottom + 10));
    }

    void pressEdit() {
        app->pressEditButton();
        app->runMainLoop();
    }

    id massEditToolbar() {
        for (id view : NSArrayElements(msg(listView(), "subviews"_sel)))
            if (objc_isKindOfClass(view, objc_getClass("UIToolbar"))) return view;
        return nil;
    }
    enum ToolbarButton : size_t { selectButton = 0, editButton = 2, removeButton = 4 };
    void pressToolbarButton(ToolbarButton button) {
        ASSERT_NE(massEditToolbar(), nullptr);
        auto items = NSArrayElements(msg(massEditToolbar(), "items"_sel));
        ASSERT_LT(size_t(button), items.size());
        UIKit::pressBarButtonItem(items[button]);
        app->runMainLoop();
    }

    // The rows that the table shows selected, in row order.
    std::vector<NSInteger> selectedRows() {
        std::vector<NSInteger> rows;
        for (id path : NSArrayElements(msg(table(), "indexPathsForSelectedRows"_sel)))
            rows.push_back(msg<NSInteger>(path, "row"_sel));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::vector<std::string> clockIds() {
        std::vector<std::string> ids;
        for (id alarm : NSArrayElements(msg(store(), "alarms"_sel)))
            ids.push_back(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
        return ids;
    }
    std::vector<bool> clockStates() {
        std::vector<bool> states;
        for (id alarm : NSArrayElements(msg(store(), "alarms"_sel))) states.push_back(msg<BOOL>(alarm, "isActive"_sel));
        return states;
    }

    // The hour that the open editor's time picker shows: which alarm it edits.
    NSInteger editorHour() {
        id editor = app->editor();
        if (!editor) return -1;
        return msg<NSInteger>(msg(msg(editor, "view"_sel), "timePicker"_sel), "hour"_sel);
    }
    // Whether the open editor works in mass-edit mode: its time picker
    // does not take the user's touches.
    bool editorInMassEdit() {
        id editor = app->editor();
        return editor && !msg<BOOL>(msg(msg(editor, "view"_sel), "timePicker"_sel), "isUserInteractionEnabled"_sel);
    }

    // The settings file's stored volume of an alarm.
    float storedVolume(const std::string& alarmId) { return msg<float>(record(alarmId), "volume"_sel); }

    std::vector<std::string> logLinesWith(std::string_view text) {
        std::vector<std::string> lines;
        for (auto& line : device::systemLogLines())
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }
};

}  // namespace testing_support

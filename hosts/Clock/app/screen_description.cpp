/*
 * Turns the Clock's live UIKit state into plain sentences a user would read. describeClockScreen
 * describes exactly one of three things: a covering full-screen controller, the alarm editor when
 * one is open, or the alarm list. In each case it then adds any other visible windows and every
 * visible alert view. The list and editor describers query views by message, such as the table's
 * selection, the picker's hour and minute, and the values of switches and sliders, and build one
 * line per row or cell. The helpers looks and colourName add a parenthesised note only when a view
 * visibly differs, so ordinary rows carry no suffix.
 */
#include "app/screen_description.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>
#include <UIKit/UIWindow.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>
#include <steps/screen_words.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

namespace Clock::app {

namespace {

std::string textOf(id label) {
    return StdStringFromNSString(msg(label, "text"_sel));
}

// A switch as the user sees it; nothing for one not on screen.
std::string onOff(id control) {
    if (!UIViewIsVisible(control)) return "";
    return msg<BOOL>(control, "isOn"_sel) ? "[on]" : "[off]";
}

// The left items come first, followed by the right ones, so barItemsLine receives them in that
// order.
std::vector<objc::Strong<objc_object>> navigationItems(id controller) {
    id navigationItem = msg(controller, "navigationItem"_sel);
    std::vector<objc::Strong<objc_object>> items = NSArrayElements(msg(navigationItem, "leftBarButtonItems"_sel));
    for (const auto& item : NSArrayElements(msg(navigationItem, "rightBarButtonItems"_sel))) items.push_back(item);
    return items;
}

// Builds a heading line, one numbered line per row, and then the bars and any ad banner. A row is
// marked selected only by matching its position i against the selected index paths' row numbers;
// their sections are never compared.
void describeList(const App& app, std::vector<std::string>& lines) {
    // The pool drains the autoreleased objects returned by the many message sends before this
    // function returns.
    objc::AutoreleasePool pool;
    id list = app.alarmList();
    id tableView = msg(list, "tableView"_sel);
    std::set<NSInteger> selected;
    for (id path : NSArrayElements(msg(tableView, "indexPathsForSelectedRows"_sel)))
        selected.insert(msg<NSInteger>(path, "row"_sel));
    std::vector<AlarmRow> rows = app.rows();
    // With one row the heading reads "The alarm list shows 1 alarm:", and with none in edit mode
    // it reads "The alarm list, in edit mode, shows no alarms.".
    lines.push_back("The alarm list" + std::string(app.editing() ? ", in edit mode," : "") + " shows " +
                    (rows.empty() ? std::string("no alarms")
                                  : std::to_string(rows.size()) + (rows.size() == 1 ? " alarm" : " alarms")) +
                    (rows.empty() ? "." : ":"));
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string line = "  " + std::to_string(i + 1) + ". ";
        // A row that is not shown still takes its number, so the rows after it keep numbers that
        // match their place in the list.
        if (!rows[i].shown) {
            lines.push_back(line + "(off screen)");
            continue;
        }
        line += rows[i].time + " " + rows[i].title;
        // on is optional, so a row that has no switch gets neither [on] nor [off].
        if (rows[i].on) line += *rows[i].on ? " [on]" : " [off]";
        if (selected.count(static_cast<NSInteger>(i))) line += " (selected)";
        lines.push_back(line);
    }
    lines.push_back("Navigation bar: " + steps::barItemsLine(navigationItems(list)));
    // The toolbar line appears only while shownToolbar finds an unhidden toolbar.
    if (id toolbar = shownToolbar(app))
        lines.push_back("Toolbar: " + steps::barItemsLine(NSArrayElements(msg(toolbar, "items"_sel))));
    if (std::string banner = steps::adBannerLine(msg(list, "view"_sel)); !banner.empty()) lines.push_back(banner);
}

// Windows that the Clock shows over its own (the removal's progress
// window), as the user sees them.
void describeOtherWindows(const App& app, std::vector<std::string>& lines) {
    // Skips nil entries, the Clock's own window and any window that is not visible; every
    // remaining window gets one line.
    for (const auto& window : UIApplication::shared()->windows) {
        if (!window || window.get() == app.window() || !UIViewIsVisible(window.get())) continue;
        bool spins = false;
        // A window counts as spinning when any visible activity indicator in it is animating.
        for (const auto& spinner : UIViewSubviewsOfClass(window.get(), objc_getClass("UIActivityIndicatorView")))
            spins = spins || (UIViewIsVisible(spinner) && msg<BOOL>(spinner, "isAnimating"_sel));
        CGRect frame = msg<CGRect>(window, "frame"_sel);
        CGRect screen = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
        // "Middle" means the frame's centre lies within a quarter of the screen's width and height
        // of the screen's centre. For example, on a screen 320 points wide the centre's x must
        // fall between 80 and 240.
        bool middle = std::abs(CGRectGetMidX(frame) - CGRectGetMidX(screen)) < screen.size.width / 4 &&
                      std::abs(CGRectGetMidY(frame) - CGRectGetMidY(screen)) < screen.size.height / 4;
        // "Small" requires both the width and the height to be under half of the screen's.
        bool small = frame.size.width < screen.size.width / 2 && frame.size.height < screen.size.height / 2;
        lines.push_back(std::string(small ? "A small window " : "A window ") +
                        (middle ? "in the middle of the screen" : "over the Clock") +
                        (spins ? " shows a spinning wheel." : "."));
    }
}

// A colour where it stands out from the Clock's own: "faint red".
std::string colourName(id colour) {
    std::optional<UIColorRGBA> components = UIColorComponents(colour);
    // Colours without readable components, or fully transparent ones, get no name.
    if (!components || components->alpha == 0) return "";
    // Only near-pure red is named: red at least 0.9, with green and blue at most 0.1. For example,
    // (1, 0, 0, 0.3) gives "faint red", and any alpha of 0.5 or more gives "red".
    if (components->red < 0.9 || components->green > 0.1 || components->blue > 0.1) return "";
    return components->alpha < 0.5 ? "faint red" : "red";
}

// " (greyed out, on faint red)": what sets a view apart to the eye; empty
// when nothing does.
std::string looks(std::vector<std::string> parts, id view) {
    std::string colour = colourName(msg(view, "backgroundColor"_sel));
    if (!colour.empty()) parts.push_back("on " + colour);
    std::string text;
    // Parts are joined with ", ", so "greyed out" plus "on red" becomes " (greyed out, on red)".
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? "" : " (" + text + ")";
}

// A row whose labels are disabled shows its texts greyed out.
std::string rowLooks(id cell) {
    std::vector<std::string> parts;
    // Only the title label's enabled flag decides the greyed-out note; the detail label is not
    // checked.
    if (!msg<BOOL>(msg(cell, "textLabel"_sel), "isEnabled"_sel)) parts.push_back("greyed out");
    return looks(parts, cell);
}

// A time picker that takes no touch does not turn: the user finds it locked.
std::string pickerLooks(id picker) {
    return looks(UIViewTakesTouches(picker) ? std::vector<std::string>{} : std::vector<std::string>{"locked"}, picker);
}

void describeEditor(const App& app, std::vector<std::string>& lines) {
    objc::AutoreleasePool pool;
    lines.push_back("The alarm editor shows:");
    id picker = msg(msg(app.editor(), "view"_sel), "timePicker"_sel);
    char time[32];
    // Hour and minute are zero-padded to two digits, so 7 and 5 give "Time 07:05".
    std::snprintf(time, sizeof time, "Time %02ld:%02ld", static_cast<long>(msg<NSInteger>(picker, "hour"_sel)),
                  static_cast<long>(msg<NSInteger>(picker, "minute"_sel)));
    lines.push_back("  " + std::string(time) + pickerLooks(picker));
    Class switchClass = objc_getClass("UISwitch");
    for (const auto& cells : app.editorCellObjects()) {
        for (const auto& cell : cells) {
            // A null entry in editorCellObjects stands for a cell that is off screen.
            if (!cell) {
                lines.push_back("  (off screen)");
                continue;
            }
            std::string line = textOf(msg(cell, "textLabel"_sel));
            if (std::string detail = textOf(msg(cell, "detailTextLabel"_sel)); !detail.empty()) line += ": " + detail;
            for (const auto& slider : UIViewSubviewsOfClass(msg(cell, "contentView"_sel), objc_getClass("UISlider"))) {
                char value[48];
                std::snprintf(value, sizeof value, "slider at %.2f", msg<float>(slider, "value"_sel));
                // Each slider adds its value with two decimals, such as "[slider at 0.50]",
                // preceded by a space unless it starts the line.
                line += (line.empty() ? "" : " ") + std::string("[") + value + "]";
            }
            std::vector<objc::Strong<objc_object>> controls =
                UIViewSubviewsOfClass(msg(cell, "contentView"_sel), objc_getClass("UISwitch"));
            id accessory = msg(cell, "accessoryView"_sel);
            // A switch used as the cell's accessory view is checked as well, after the switches
            // inside the content view.
            if (objc_isKindOfClass(accessory, switchClass)) controls.emplace_back(accessory);
            for (const auto& control : controls)
                if (std::string state = onOff(control); !state.empty()) line += (line.empty() ? "" : " ") + state;
            // A cell with no text, no slider and no visible switch adds no line at all.
            if (!line.empty()) lines.push_back("  " + line + rowLooks(cell));
        }
    }
    // The editor's own navigation items are described here, not the list's.
    lines.push_back("Navigation bar: " + steps::barItemsLine(navigationItems(app.editor())));
}

}  // namespace

// Returns the first UIToolbar that UIViewSubviewsOfClass finds under the list's view and that is
// not hidden; any later toolbars are ignored.
id shownToolbar(const App& app) {
    for (const auto& toolbar : UIViewSubviewsOfClass(msg(app.alarmList(), "view"_sel), objc_getClass("UIToolbar")))
        if (!msg<BOOL>(toolbar, "isHidden"_sel)) return toolbar;
    return nil;
}

std::vector<std::string> describeClockScreen(const App& app) {
    std::vector<std::string> lines;
    // A covering screen hides what lies beneath it, so neither the list nor the editor is
    // described. An empty title is written as just "screen".
    if (id covering = app.coveringScreen()) {
        std::string title = StdStringFromNSString(msg(covering, "title"_sel));
        lines.push_back("A full-screen " + (title.empty() ? std::string("screen") : "\"" + title + "\"") +
                        " covers the " + (app.editor() ? "alarm editor." : "alarm list."));
    } else if (app.editor()) {
        describeEditor(app, lines);
    } else {
        describeList(app, lines);
    }
    // Other windows and alerts are described in every case, after the main description.
    describeOtherWindows(app, lines);
    for (const auto& alert : UIKit::UIAlertViewVisibleAlerts()) {
        std::string line = "An alert: \"" + StdStringFromNSString(alert->message) + "\"";
        // Each button title follows the message in brackets, as in [Cancel] [OK].
        for (const auto& title : alert->buttonTitles) line += " [" + StdStringFromNSString(title) + "]";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace Clock::app

/*
 * Drives the Settings UI inside this process. The constructor puts a navigation controller over a
 * PrefsListController in a window and installs the bundle loader. Actions find a row by its text
 * in the front page's table and send the messages a touch would, and readings walk the same table.
 * The actions and the table readings each open an autorelease pool, so what they autorelease is
 * gone when they return.
 */
#include "App.h"

#include "PrefsListController.h"
#include "bundle_loader.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIControl.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

namespace Settings {

namespace {

id tableOf(id page) {
    return msg<BOOL>(page, "respondsToSelector:"_sel, "table"_sel) ? msg(page, "table"_sel) : nil;
}

std::string textOf(id label) {
    return StdStringFromNSString(msg(label, "text"_sel));
}

// The index path of the first row whose text is `text`; nil when none.
objc::Strong<NSIndexPath> rowWithText(id table, const std::string& text) {
    // Counts are asked again on every pass and sections are searched in order, so a text found in
    // two sections matches the row in the lower-numbered section.
    for (NSInteger s = 0; s < msg<NSInteger>(table, "numberOfSections"_sel); ++s)
        for (NSInteger r = 0; r < msg<NSInteger>(table, "numberOfRowsInSection:"_sel, s); ++r) {
            objc::Strong<NSIndexPath> path = NSIndexPathMake(r, s);
            if (textOf(msg(msg(table, "cellForRowAtIndexPath:"_sel, path.get()), "textLabel"_sel)) == text) return path;
        }
    return nil;
}

}  // namespace

// The loader goes in first, before any page can open a bundle; the alloc/init results are adopted
// because they arrive already owned.
App::App() {
    objc::AutoreleasePool pool;
    NSBundleSetLoader(&loadBundleExecutable);
    CGRect bounds = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    window_ = objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, bounds));
    // This local reference ends with the constructor; from then on the navigation controller holds
    // the root page.
    objc::Strong<objc_object> root = objc::adopt(msg(msg(PrefsListController::cls(), "alloc"_sel), "init"_sel));
    msg<void>(root, "setTitle:"_sel, "Settings"_ns);
    navigation_ = objc::adopt(
        msg(msg(objc_getClass("UINavigationController"), "alloc"_sel), "initWithRootViewController:"_sel, root.get()));
    msg<void>(window_, "setRootViewController:"_sel, navigation_.get());
    msg<void>(window_, "makeKeyAndVisible"_sel);
    UIKit::applicationBecomeActive();
}

App::~App() {
    objc::AutoreleasePool pool;
    // The pages are detached from the window before the members go, and clearing the loader leaves
    // NSBundle with none.
    msg<void>(window_, "setRootViewController:"_sel, nil);
    NSBundleSetLoader({});
}

void App::runMainLoop() {
    objc::AutoreleasePool pool;
    dispatch::runUntilIdle();
}

bool App::openPage(const std::string& label) {
    objc::AutoreleasePool pool;
    // Not animated, so the root list is on top at once and can be remembered before the tap.
    msg(navigation_, "popToRootViewControllerAnimated:"_sel, NO);
    id root = topPage();
    // Success needs both a matching row and a new page on top: a row that pushes nothing makes
    // tapRow answer true but this false. The comparison runs without the main loop, so only a push
    // made during the tap counts.
    return tapRow(label) && topPage() != root;
}

bool App::tapRow(const std::string& text) {
    objc::AutoreleasePool pool;
    id table = tableOf(topPage());
    objc::Strong<NSIndexPath> path = rowWithText(table, text);
    if (!path) return false;
    UIKit::tapTableViewRow(table, path);
    return true;
}

bool App::setSwitch(const std::string& text, bool on) {
    objc::AutoreleasePool pool;
    id table = tableOf(topPage());
    objc::Strong<NSIndexPath> path = rowWithText(table, text);
    id control = msg(msg(table, "cellForRowAtIndexPath:"_sel, path.get()), "accessoryView"_sel);
    if (!control || !objc_isKindOfClass(control, objc_getClass("UISwitch"))) return false;
    // setOn:animated: alone sends no actions, so the value-changed event is sent by hand to reach
    // the switch's targets as a user's flip would.
    msg<void>(control, "setOn:animated:"_sel, on, YES);
    msg<void>(control, "sendActionsForControlEvents:"_sel, NSUInteger{UIControlEventValueChanged});
    return true;
}

bool App::goBack() {
    objc::AutoreleasePool pool;
    // popViewControllerAnimated: answers the popped controller, which is nil when only the root
    // list is on the stack.
    return msg(navigation_, "popViewControllerAnimated:"_sel, YES) != nil;
}

bool App::pressNavigationButton(size_t index) {
    objc::AutoreleasePool pool;
    std::vector<objc::Strong<objc_object>> items =
        NSArrayElements(msg(msg(topPage(), "navigationItem"_sel), "rightBarButtonItems"_sel));
    return index < items.size() && UIKit::pressBarButtonItem(items[index]);
}

id App::window() const {
    return window_;
}

id App::navigationController() const {
    return navigation_;
}

id App::topPage() const {
    return msg(navigation_, "topViewController"_sel);
}

std::string App::title() const {
    return StdStringFromNSString(msg(topPage(), "title"_sel));
}

std::vector<std::vector<Row>> App::rows() const {
    objc::AutoreleasePool pool;
    id table = tableOf(topPage());
    std::vector<std::vector<Row>> sections;
    // Every section gets an entry even when it has no rows, so the outer index matches table
    // section numbers and footers().
    for (NSInteger s = 0; s < msg<NSInteger>(table, "numberOfSections"_sel); ++s) {
        std::vector<Row>& rows = sections.emplace_back();
        for (NSInteger r = 0; r < msg<NSInteger>(table, "numberOfRowsInSection:"_sel, s); ++r) {
            id cell = msg(table, "cellForRowAtIndexPath:"_sel, NSIndexPathMake(r, s).get());
            Row row{textOf(msg(cell, "textLabel"_sel)), textOf(static_cast<UITableViewCell*>(cell)->detailTextLabel)};
            id control = msg(cell, "accessoryView"_sel);
            if (control && objc_isKindOfClass(control, objc_getClass("UISwitch")))
                row.switchOn = msg<BOOL>(control, "isOn"_sel);
            row.checked = msg<NSInteger>(cell, "accessoryType"_sel) == UITableViewCellAccessoryCheckmark;
            rows.push_back(row);
        }
    }
    return sections;
}

std::vector<std::string> App::footers() const {
    objc::AutoreleasePool pool;
    id page = topPage();
    id table = tableOf(page);
    std::vector<std::string> footers;
    // Asked once; a page without the method gets an empty string for every section, so the result
    // still has one entry per section.
    bool answers = msg<BOOL>(page, "respondsToSelector:"_sel, "tableView:titleForFooterInSection:"_sel);
    for (NSInteger s = 0; s < msg<NSInteger>(table, "numberOfSections"_sel); ++s)
        footers.push_back(answers ? StdStringFromNSString(msg(page, "tableView:titleForFooterInSection:"_sel, table, s))
                                  : std::string());
    return footers;
}

}  // namespace Settings

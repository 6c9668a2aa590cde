/*
 * Builds PSListItemsController, a PSListController subclass that makes its rows from the opening
 * specifier instead of from a plist. -specifiers builds, once, a group that carries the
 * specifier's footer text, followed by one list-item specifier per value. The inherited table
 * methods turn these into a single section. The cell and selection overrides compare each row's
 * "value" with the opening specifier's getter and store a tapped value through its setter.
 */
#include <Preferences/PSListItemsController.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

NSArray* specifiers(PSListItemsController* self, SEL) {
    // Built once and then cached. setSpecifiers: replaces the cache and reloadSpecifiers clears
    // it.
    if (self->specifiers) return self->specifiers;
    objc::Strong<NSMutableArray> items = NSMutableArrayWithObjects();
    // The leading group makes all choice rows fall into one section, whose footer is the opening
    // specifier's footerText.
    auto group = objc::adopt(msg<PSSpecifier*>(msg(PSSpecifier::cls(), "alloc"_sel), "init"_sel));
    msg<void>(group, "setProperty:forKey:"_sel, msg(self->specifier, "propertyForKey:"_sel, "footerText"_ns),
              "footerText"_ns);
    msg<void>(items, "addObject:"_sel, group.get());
    for (const auto& value : NSArrayElements(msg(self->specifier, "values"_sel))) {
        auto item = objc::adopt(msg<PSSpecifier*>(msg(PSSpecifier::cls(), "alloc"_sel), "init"_sel));
        // A value that is missing from titleDictionary gives a row with a nil name.
        id title = msg(msg(self->specifier, "titleDictionary"_sel), "objectForKey:"_sel, value.get());
        msg<void>(item, "setName:"_sel, static_cast<NSString*>(title));
        msg<void>(item, "setCellType:"_sel, NSInteger{PSListItemCell});
        msg<void>(item, "setProperty:forKey:"_sel, value.get(), "value"_ns);
        msg<void>(items, "addObject:"_sel, item.get());
    }
    self->specifiers = items.get();
    return self->specifiers;
}

UITableViewCell* cellForRow(PSListItemsController* self, SEL sel, UITableView* tableView, NSIndexPath* path) {
    // The superclass creates and fills the cell; this override only adds the check mark.
    UITableViewCell* cell = msgSuper<UITableViewCell*>(PSListItemsController::cls(), self, sel, tableView, path);
    id item = msg(self, "specifierAtIndexPath:"_sel, path);
    objc::Strong<objc_object> current = msg(self->specifier, "performGetter"_sel);
    id value = msg(item, "propertyForKey:"_sel, "value"_ns);
    // A row is checked when its value equals the current value. A nil current value checks no row.
    msg<void>(cell, "setChecked:"_sel, static_cast<BOOL>(current && msg<BOOL>(value, "isEqual:"_sel, current.get())));
    return cell;
}

void didSelectRow(PSListItemsController* self, SEL, UITableView* tableView, NSIndexPath* path) {
    msg<void>(tableView, "deselectRowAtIndexPath:animated:"_sel, path, YES);
    id item = msg(self, "specifierAtIndexPath:"_sel, path);
    if (!item) return;
    // The value is stored through the opening specifier's target. The reload shows the new check
    // mark before the page is popped.
    msg<void>(self->specifier, "performSetterWithValue:"_sel, msg(item, "propertyForKey:"_sel, "value"_ns));
    msg<void>(tableView, "reloadData"_sel);
    msg(msg(self, "navigationController"_sel), "popViewControllerAnimated:"_sel, YES);
}

Class registerPSListItemsController() {
    return objc::ClassBuilder<PSListItemsController>("PSListItemsController", PSListController::cls())
        .method("specifiers", &specifiers)
        .method("tableView:cellForRowAtIndexPath:", &cellForRow)
        .method("tableView:didSelectRowAtIndexPath:", &didSelectRow)
        .registerClass();
}

}  // namespace

Class PSListItemsController::cls() {
    static const Class registered = registerPSListItemsController();
    return registered;
}

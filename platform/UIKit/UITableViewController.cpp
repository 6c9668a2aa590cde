/*
 * Builds UITableViewController at runtime: a view controller whose view is a UITableView made in
 * loadView, sized to the main screen, with the controller as both its data source and delegate.
 * tableView reads the view back and answers nil when it is not a table. viewWillAppear: reloads
 * the table on the first appearance only and may clear the selection on later ones;
 * setEditing:animated: passes the editing state on to the table.
 */
#include <UIKit/UITableViewController.h>

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UITableViewController* initWithStyle(UITableViewController* self, SEL, NSInteger style) {
    self = msg<UITableViewController*>(self, "initWithNibName:bundle:"_sel, nil, nil);
    // The style is only stored; loadView reads it when the table is built, so it must be set
    // before the view loads.
    if (self) self->tableStyle = style;
    return self;
}

void loadView(UITableViewController* self, SEL) {
    id screen = msg(objc_getClass("UIScreen"), "mainScreen"_sel);
    CGRect bounds = msg<CGRect>(screen, "bounds"_sel);
    auto table = objc::adopt(
        msg<UITableView*>(msg(UITableView::cls(), "alloc"_sel), "initWithFrame:style:"_sel, bounds, self->tableStyle));
    msg<void>(table, "setDataSource:"_sel, static_cast<id>(self));
    msg<void>(table, "setDelegate:"_sel, static_cast<id>(self));
    msg<void>(self, "setView:"_sel, static_cast<UIView*>(table.get()));
}

UITableView* tableView(UITableViewController* self, SEL) {
    id view = msg(self, "view"_sel);
    return objc_isKindOfClass(view, UITableView::cls()) ? static_cast<UITableView*>(view) : nil;
}

void setTableView(UITableViewController* self, SEL, UITableView* table) {
    msg<void>(self, "setView:"_sel, static_cast<UIView*>(table));
}

// The table fills itself the first time it is about to show.
void viewWillAppear(UITableViewController* self, SEL sel, BOOL animated) {
    msgSuper<void>(UITableViewController::cls(), self, sel, animated);
    UITableView* table = tableView(self, nullptr);
    // The first appearance takes this branch, so it reloads and never clears the selection; later
    // ones skip the reload.
    if (!self->reloadedOnce) {
        self->reloadedOnce = true;
        msg<void>(table, "reloadData"_sel);
    } else if (self->clearsSelectionOnViewWillAppear) {
        msg<void>(table, "selectRowAtIndexPath:animated:scrollPosition:"_sel, static_cast<id>(nil), animated,
                  UITableViewScrollPositionNone);
    }
}

void setEditingAnimated(UITableViewController* self, SEL sel, BOOL editing, BOOL animated) {
    // Super runs first, so the controller's own editing state changes before the table's.
    msgSuper<void>(UITableViewController::cls(), self, sel, editing, animated);
    msg<void>(tableView(self, nullptr), "setEditing:animated:"_sel, editing, animated);
}

Class registerUITableViewController() {
    return objc::ClassBuilder<UITableViewController>("UITableViewController", UIViewController::cls())
        .method("initWithStyle:", &initWithStyle)
        .method("loadView", &loadView)
        .method("tableView", &tableView)
        .method("setTableView:", &setTableView)
        .method("viewWillAppear:", &viewWillAppear)
        .method("setEditing:animated:", &setEditingAnimated)
        .property<&UITableViewController::clearsSelectionOnViewWillAppear>("clearsSelectionOnViewWillAppear",
                                                                           "setClearsSelectionOnViewWillAppear:")
        .registerClass();
}

}  // namespace

Class UITableViewController::cls() {
    static const Class registered = registerUITableViewController();
    return registered;
}

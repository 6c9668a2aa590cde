// UITableViewController: a view controller whose view is a table that it
// serves as data source and delegate, and that follows its editing.
#pragma once

#include <UIKit/UITableView.h>
#include <UIKit/UIViewController.h>

struct UITableViewController : UIViewController {
    NSInteger tableStyle = UITableViewStylePlain;
    bool clearsSelectionOnViewWillAppear = true;
    bool reloadedOnce = false;

    static Class cls();
};

#include <UIKit/NSIndexPath.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UINavigationController.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <UIKit/UITableViewController.h>
#include <UIKit/UIToolbar.h>
#include <UIKit/UIViewController.h>
#include <UIKit/UIWindow.h>

namespace {

// After the views (UIKitViews_load.cpp registers UIView first on its own
// use). Each class also registers itself on first use.
__attribute__((constructor)) void loadUIKitControllers() {
    NSIndexPath::cls();
    UIBarButtonItem::cls();
    UINavigationItem::cls();
    UIToolbar::cls();
    UIViewController::cls();
    UINavigationController::cls();
    UIApplication::cls();
    UIWindow::cls();
    UITableViewCell::cls();
    UITableView::cls();
    UITableViewController::cls();
    UIAlertView::cls();
    UIGestureRecognizer::cls();
    UITapGestureRecognizer::cls();
    UIKit::addGestureRecognizerMethods();
}

}  // namespace

// PSViewController: a settings page that draws itself, opened by a
// specifier like a list page.
#pragma once

#include <Preferences/PSSpecifier.h>
#include <UIKit/UIViewController.h>

struct PSViewController : UIViewController {
    objc::Strong<PSSpecifier> specifier;
    objc::Weak<objc_object> parentController;

    static Class cls();
};

// PSListController: a settings page. It holds its specifiers (built on
// first use by -specifiers, which subclasses override to load their plist
// with -loadSpecifiersFromPlistName:target:) and shows them in a grouped
// UITableView of which it is the data source and delegate: each PSGroupCell
// starts a section, the other specifiers are its rows.
//
// Values are read and stored through the specifiers' targets
// (readPreferenceValue: / setPreferenceValue:specifier:), which keep them in
// the preferences plists (PSPreferenceValues.h).
#pragma once

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <UIKit/UITableView.h>
#include <UIKit/UIViewController.h>

#include <vector>

struct PSListController : UIViewController {
    objc::Strong<NSArray> specifiers;     // ivar "_specifiers"
    objc::Strong<NSString> plistName;     // ivar "_plistName"
    objc::Strong<UITableView> table;      // ivar "_table"
    objc::Strong<PSSpecifier> specifier;  // the specifier that opened the page
    objc::Weak<objc_object> parentController;

    static Class cls();
};

namespace Preferences {

// One section of a page: its group specifier (nil when the page starts with
// rows) and its rows.
struct Section {
    objc::Strong<PSSpecifier> group;
    std::vector<objc::Strong<PSSpecifier>> rows;
};

// The sections of the page's specifiers, asked through -specifiers.
std::vector<Section> sectionsOf(id controller);

// Adds the table's data source and delegate methods to PSListController.
void addListTableMethods(Class listController);

}  // namespace Preferences

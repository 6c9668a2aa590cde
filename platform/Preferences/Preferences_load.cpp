#include <Preferences/PSListController.h>
#include <Preferences/PSListItemsController.h>
#include <Preferences/PSSpecifier.h>
#include <Preferences/PSTableCell.h>
#include <Preferences/PSViewController.h>

namespace {

// Once Foundation and UIKit are loaded (the loader initialises them first),
// so that code reaching the classes by name finds them, and bundles loaded
// later can subclass them. Each class also registers itself on first use.
__attribute__((constructor)) void loadPreferences() {
    PSSpecifier::cls();
    PSTableCell::cls();
    PSViewController::cls();
    PSListController::cls();
    PSListItemsController::cls();
}

}  // namespace

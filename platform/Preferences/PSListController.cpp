/*
 * Builds the PSListController class from C++ functions bound to selectors, plus the table methods
 * that addListTableMethods adds to the same class. Specifiers load lazily: -specifiers reads the
 * plist named by plistName on first use, and -reloadSpecifiers clears them and loads again. Every
 * change reloads the table, which -loadView creates with the controller as its data source and
 * delegate. Link rows get their next page from -controllerForSpecifier:, which hands the new page
 * this page and the specifier; -pushController:animate: then pushes it onto the navigation
 * controller.
 */
#include <Preferences/PSListController.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Preferences/PSPreferenceValues.h>
#include <Preferences/PSSpecifier.h>
#include <Preferences/PSSpecifierPlist.h>
#include <UIKit/UITableView.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

namespace {

void reloadTable(PSListController* self) {
    msg<void>(self->table, "reloadData"_sel);
}

NSArray* specifiers(PSListController* self, SEL) {
    // The plist is loaded only when nothing is cached and a plist name is set; without a name the
    // answer stays nil until setSpecifiers:. The loader is reached by message so subclasses can
    // override it.
    if (!self->specifiers && self->plistName)
        self->specifiers = msg<NSArray*>(self, "loadSpecifiersFromPlistName:target:"_sel, self->plistName.get(),
                                         static_cast<id>(self));
    return self->specifiers;
}

void setSpecifiers(PSListController* self, SEL, NSArray* specifiers) {
    // Stores a copy of the given array, then reloads the table so the new rows show.
    self->specifiers = objc::adopt(msg<NSArray*>(specifiers, "copy"_sel));
    reloadTable(self);
}

void reloadSpecifiers(PSListController* self, SEL) {
    // Clearing the cache first is what makes -specifiers load again. A page without a plist name
    // is left with no specifiers.
    self->specifiers = nil;
    msg(self, "specifiers"_sel);
    reloadTable(self);
}

PSSpecifier* specifierForID(PSListController* self, SEL, NSString* identifier) {
    // Linear search in page order. The first match wins, so with duplicate identifiers the
    // earliest row is found.
    for (const auto& specifier : NSArrayElements(msg(self, "specifiers"_sel)))
        if (msg<BOOL>(msg(specifier, "identifier"_sel), "isEqual:"_sel, static_cast<id>(identifier)))
            return static_cast<PSSpecifier*>(specifier.get());
    return nil;
}

// "<name>.plist" of the bundle that holds the controller's class; its
// texts are localized from the string table of the same name.
NSArray* loadSpecifiersFromPlistName(PSListController* self, SEL, NSString* name, id target) {
    // The runtime class of self is used, so a subclass finds its plist in its own bundle rather
    // than in this class's.
    NSBundle* bundle = msg<NSBundle*>(NSBundle::cls(), "bundleForClass:"_sel, object_getClass(self));
    NSString* path = msg<NSString*>(bundle, "pathForResource:ofType:"_sel, name, "plist"_ns);
    objc::Strong<objc_object> plist = path ? NSPropertyListFromFile(StdStringFromNSString(path)) : nil;
    // Only a page that has no title yet takes the plist's "title". A title set earlier, e.g. by
    // setSpecifier:, is kept.
    if (!self->title) {
        objc::Strong<NSString> title = PSLocalizedText(msg(plist, "objectForKey:"_sel, "title"_ns), bundle, name);
        if (title) msg<void>(self, "setTitle:"_sel, title.get());
    }
    // Returned autoreleased, so the caller of the message owns nothing; -specifiers takes its own
    // strong reference.
    return Foundation::autoreleased(objc::Strong<NSArray>(PSSpecifiersFromPlist(plist, target, bundle, name)));
}

// Hands the owned value from PSReadPreferenceValue back as an autoreleased, non-owning answer.
id readPreferenceValue(PSListController*, SEL, PSSpecifier* specifier) {
    return objc_autorelease(PSReadPreferenceValue(specifier).leak());
}

// Whether the value was stored is not passed on, and the table is not reloaded here.
void setPreferenceValue(PSListController*, SEL, id value, PSSpecifier* specifier) {
    PSWritePreferenceValue(value, specifier);
}

void loadView(PSListController* self, SEL) {
    // The table fills the main screen's bounds. UIScreen is looked up by name.
    CGRect frame = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    self->table = objc::adopt(msg<UITableView*>(msg(UITableView::cls(), "alloc"_sel), "initWithFrame:style:"_sel, frame,
                                                NSInteger{UITableViewStyleGrouped}));
    // The table's data source and delegate are this controller, which answers them with the
    // methods added by addListTableMethods.
    msg<void>(self->table, "setDataSource:"_sel, static_cast<id>(self));
    msg<void>(self->table, "setDelegate:"_sel, static_cast<id>(self));
    msg<void>(self, "setView:"_sel, static_cast<UIView*>(self->table.get()));
}

// Sending -view first makes the view load, which runs loadView and creates the table before the
// table is returned.
UITableView* table(PSListController* self, SEL) {
    msg(self, "view"_sel);
    return self->table;
}

// Values may have changed on a page shown over this one.
void viewWillAppear(PSListController* self, SEL, BOOL animated) {
    // UIViewController's version runs before the reload.
    msgSuper<void>(PSListController::cls(), self, "viewWillAppear:"_sel, animated);
    reloadTable(self);
}

void setSpecifier(PSListController* self, SEL, PSSpecifier* specifier) {
    self->specifier = specifier;
    // The opening specifier's name becomes the page title, unless the page already has one.
    if (!self->title && specifier) msg<void>(self, "setTitle:"_sel, msg<NSString*>(specifier, "name"_sel));
}

// The page that a link specifier opens: the class that "detail" names.
id controllerForSpecifier(PSListController* self, SEL, PSSpecifier* specifier) {
    Class cls = msg<Class>(specifier, "detailControllerClass"_sel);
    // A list-choice row with no "detail" falls back to PSListItemsController, looked up by name.
    if (!cls && msg<NSInteger>(specifier, "cellType"_sel) == PSLinkListCell)
        cls = objc_getClass("PSListItemsController");
    if (!cls) return nil;
    // The new page is given its parent and specifier only if it answers those setters, so "detail"
    // can name any controller class.
    objc::Strong<objc_object> controller = objc::adopt(msg(msg(cls, "alloc"_sel), "init"_sel));
    if (msg<BOOL>(controller, "respondsToSelector:"_sel, "setParentController:"_sel))
        msg<void>(controller, "setParentController:"_sel, static_cast<id>(self));
    if (msg<BOOL>(controller, "respondsToSelector:"_sel, "setSpecifier:"_sel))
        msg<void>(controller, "setSpecifier:"_sel, specifier);
    // Leaked into an autorelease so the caller, such as didSelectRow, gets a page it doesn't own
    // to push.
    return objc_autorelease(controller.leak());
}

void pushController(PSListController* self, SEL, id controller, BOOL animated) {
    msg<void>(msg(self, "navigationController"_sel), "pushViewController:animated:"_sel,
              static_cast<UIViewController*>(controller), animated);
}

Class registerPSListController() {
    objc::ClassBuilder<PSListController> builder("PSListController", UIViewController::cls());
    builder.ivar("_specifiers", &PSListController::specifiers)
        .ivar("_plistName", &PSListController::plistName)
        .ivar("_table", &PSListController::table)
        .ivar("_specifier", &PSListController::specifier)
        .method("specifiers", &specifiers)
        .method("setSpecifiers:", &setSpecifiers)
        .method("reloadSpecifiers", &reloadSpecifiers)
        .method("specifierForID:", &specifierForID)
        .method("loadSpecifiersFromPlistName:target:", &loadSpecifiersFromPlistName)
        .method("readPreferenceValue:", &readPreferenceValue)
        .method("setPreferenceValue:specifier:", &setPreferenceValue)
        .method("loadView", &loadView)
        .method("table", &table)
        .method("viewWillAppear:", &viewWillAppear)
        .property<&PSListController::specifier>("specifier")
        .method("setSpecifier:", &setSpecifier)
        .property<&PSListController::parentController>("parentController", "setParentController:")
        .property<&PSListController::plistName>("plistName", "setPlistName:")
        .method("controllerForSpecifier:", &controllerForSpecifier)
        .method("pushController:animate:", &pushController);
    // The table methods are added before registerClass, while the class is still being built.
    Preferences::addListTableMethods(builder.cls());
    return builder.registerClass();
}

}  // namespace

Class PSListController::cls() {
    static const Class registered = registerPSListController();
    return registered;
}

namespace Preferences {

// Walks the specifiers in order. Each PSGroupCell opens a section, and every other specifier joins
// the latest section. Rows that come before any group get a section with a nil group. For example,
// [A, group G, B, C] gives {nil: [A]}, {G: [B, C]}. A group with no rows still makes an empty
// section.
std::vector<Section> sectionsOf(id controller) {
    std::vector<Section> sections;
    for (const auto& item : NSArrayElements(msg(controller, "specifiers"_sel))) {
        auto* specifier = static_cast<PSSpecifier*>(item.get());
        if (msg<NSInteger>(specifier, "cellType"_sel) == PSGroupCell) sections.push_back({specifier, {}});
        else {
            if (sections.empty()) sections.emplace_back();
            sections.back().rows.emplace_back(specifier);
        }
    }
    return sections;
}

}  // namespace Preferences

// The page's table: its data source and delegate.
#include <Preferences/PSListController.h>

#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <Preferences/PSTableCell.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <string>

namespace {

using Preferences::Section;
using Preferences::sectionsOf;

// Header heights for a section whose header has a title and for one without. heightForHeader picks
// between them.
constexpr CGFloat headerHeightWithTitle = 45;
constexpr CGFloat headerHeightWithoutTitle = 22;

// Bounds-checked lookup. A negative or too-large index gives nullptr instead of reading past the
// vector; for example, section 3 of a three-section page gives nullptr.
const Section* sectionAt(const std::vector<Section>& sections, NSInteger section) {
    return section >= 0 && static_cast<size_t>(section) < sections.size() ? &sections[section] : nullptr;
}

// Sections are rebuilt from -specifiers on every call, here and in the methods below. Changed
// specifiers therefore show on the next reload with no cache to clear.
NSInteger numberOfSections(PSListController* self, SEL, UITableView*) {
    return static_cast<NSInteger>(sectionsOf(self).size());
}

NSInteger numberOfRows(PSListController* self, SEL, UITableView*, NSInteger section) {
    std::vector<Section> sections = sectionsOf(self);
    const Section* found = sectionAt(sections, section);
    return found ? static_cast<NSInteger>(found->rows.size()) : 0;
}

// Both indexes are checked. An out-of-range path answers nil, which cellForRow and didSelectRow
// then use as the specifier.
PSSpecifier* specifierAtIndexPath(PSListController* self, SEL, NSIndexPath* path) {
    std::vector<Section> sections = sectionsOf(self);
    const Section* found = sectionAt(sections, msg<NSInteger>(path, "section"_sel));
    NSInteger row = msg<NSInteger>(path, "row"_sel);
    if (!found || row < 0 || static_cast<size_t>(row) >= found->rows.size()) return nil;
    // The page's specifiers keep it alive.
    return found->rows[row];
}

// The specifier is asked for by message rather than by calling the function, so a subclass that
// overrides -specifierAtIndexPath: is used.
UITableViewCell* cellForRow(PSListController* self, SEL, UITableView* tableView, NSIndexPath* path) {
    PSSpecifier* specifier = msg<PSSpecifier*>(self, "specifierAtIndexPath:"_sel, path);
    NSInteger type = msg<NSInteger>(specifier, "cellType"_sel);
    // There is one reuse identifier per cell type, e.g. "PSTableCell-6" for type 6. A dequeued
    // cell was therefore created with the style for that type.
    objc::Strong<NSString> identifier = NSStringFromStd("PSTableCell-" + std::to_string(type));
    objc::Strong<PSTableCell> cell =
        msg<PSTableCell*>(tableView, "dequeueReusableCellWithIdentifier:"_sel, identifier.get());
    if (!cell)
        cell = objc::adopt(msg<PSTableCell*>(msg(PSTableCell::cls(), "alloc"_sel),
                                             "initWithStyle:reuseIdentifier:specifier:"_sel,
                                             PSTableCellStyleForCellType(type), identifier.get(), specifier));
    // Both new and reused cells are refreshed, because a reused cell still shows its previous
    // specifier's contents.
    msg<void>(cell, "refreshCellContentsWithSpecifier:"_sel, specifier);
    // The strong reference is leaked into an autorelease, so the table gets a cell it doesn't own
    // that still outlives this frame.
    return static_cast<UITableViewCell*>(objc_autorelease(cell.leak()));
}

// A nil key reads the group's name, used for the header. Any other key reads that group property,
// used for the footer. A section without a group, or a non-string value, answers nil.
NSString* groupText(PSListController* self, NSInteger section, NSString* key) {
    std::vector<Section> sections = sectionsOf(self);
    const Section* found = sectionAt(sections, section);
    if (!found || !found->group) return nil;
    id text = key ? msg(found->group, "propertyForKey:"_sel, key) : msg(found->group, "name"_sel);
    return NSIsString(text) ? static_cast<NSString*>(objc_autorelease(objc_retain(text))) : nil;
}

NSString* titleForHeader(PSListController* self, SEL, UITableView*, NSInteger section) {
    return groupText(self, section, nil);
}

NSString* titleForFooter(PSListController* self, SEL, UITableView*, NSInteger section) {
    return groupText(self, section, "footerText"_ns);
}

// Pages that draw a header of their own answer these.
UIView* viewForHeader(PSListController*, SEL, UITableView*, NSInteger) {
    return nil;
}

// The title is asked for by message so that a subclass's own header titles count too. A titled
// section gets 45 points and an untitled one 22.
CGFloat heightForHeader(PSListController* self, SEL, UITableView* tableView, NSInteger section) {
    return msg<NSString*>(self, "tableView:titleForHeaderInSection:"_sel, tableView, section)
               ? headerHeightWithTitle
               : headerHeightWithoutTitle;
}

// The "action" property names the selector. A trailing colon, as in "reset:", means the specifier
// is passed as its one argument; otherwise the message is sent with no arguments.
void performButtonAction(PSSpecifier* specifier) {
    id target = msg(specifier, "target"_sel);
    id action = msg(specifier, "propertyForKey:"_sel, "action"_ns);
    if (!target || !NSIsString(action)) return;
    std::string name = StdStringFromNSString(action);
    SEL sel = sel_registerName(name.c_str());
    if (name.ends_with(':')) msg<void>(target, sel, specifier);
    else msg<void>(target, sel);
}

// The row is deselected first so it doesn't stay highlighted after a push or button action. The
// specifier is held strongly across the calls below.
void didSelectRow(PSListController* self, SEL, UITableView* tableView, NSIndexPath* path) {
    msg<void>(tableView, "deselectRowAtIndexPath:animated:"_sel, path, YES);
    objc::Strong<PSSpecifier> specifier = msg<PSSpecifier*>(self, "specifierAtIndexPath:"_sel, path);
    switch (msg<NSInteger>(specifier, "cellType"_sel)) {
    // Link rows push the page built by -controllerForSpecifier:. Nothing is pushed when that
    // answers nil.
    case PSLinkCell:
    case PSLinkListCell: {
        id controller = msg(self, "controllerForSpecifier:"_sel, specifier.get());
        if (controller) msg<void>(self, "pushController:animate:"_sel, controller, YES);
        break;
    }
    case PSButtonCell: performButtonAction(specifier); break;
    default: break;
    }
}

// Adds a plain function as a method, with its type encoding taken from the function's signature.
// It works on a class that is still being built, ahead of registerClass.
template <class Fn>
void add(Class cls, const char* selector, Fn fn) {
    class_addMethod(cls, sel_registerName(selector), reinterpret_cast<IMP>(fn), objc::methodEncoding<Fn>());
}

}  // namespace

namespace Preferences {

// PSListController calls this on its class while building it. PSListItemsController overrides some
// of these methods and reaches the rest through its superclass.
void addListTableMethods(Class cls) {
    add(cls, "numberOfSectionsInTableView:", &numberOfSections);
    add(cls, "tableView:numberOfRowsInSection:", &numberOfRows);
    add(cls, "specifierAtIndexPath:", &specifierAtIndexPath);
    add(cls, "tableView:cellForRowAtIndexPath:", &cellForRow);
    add(cls, "tableView:titleForHeaderInSection:", &titleForHeader);
    add(cls, "tableView:titleForFooterInSection:", &titleForFooter);
    add(cls, "tableView:viewForHeaderInSection:", &viewForHeader);
    add(cls, "tableView:heightForHeaderInSection:", &heightForHeader);
    add(cls, "tableView:didSelectRowAtIndexPath:", &didSelectRow);
}

}  // namespace Preferences

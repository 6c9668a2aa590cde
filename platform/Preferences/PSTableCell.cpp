/*
 * Registers the PSTableCell class at run time and implements its methods as plain functions over
 * the C++ fields. The main path is refreshCellContentsWithSpecifier:. It stores the specifier and,
 * for the cell types that hold a value, reads that value through the specifier's getter. It then
 * sets the title and picks the accessory and selection style by cell type. Switch cells get a
 * UISwitch whose value-changed action, controlChanged:, stores the new value in the cell and
 * writes it back through performSetterWithValue:. The class is built once, on the first call to
 * PSTableCell::cls().
 */
#include <Preferences/PSTableCell.h>

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <UIKit/UIControl.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace {

// True only for a non-nil object that answers boolValue and returns YES; anything that does not
// respond to boolValue counts as off.
bool boolValue(id value) {
    return value && msg<BOOL>(value, "respondsToSelector:"_sel, "boolValue"_sel) && msg<BOOL>(value, "boolValue"_sel);
}

PSTableCell* initWithStyleReuseIdentifierSpecifier(PSTableCell* self, SEL, NSInteger style, NSString* identifier,
                                                   PSSpecifier* specifier) {
    // The superclass initializer may answer nil or another object, so the specifier is stored only
    // on the self it returns.
    self = msgSuper<PSTableCell*>(PSTableCell::cls(), self, "initWithStyle:reuseIdentifier:"_sel, style, identifier);
    if (!self) return nil;
    self->specifier = specifier;
    return self;
}

UIView* titleLabel(PSTableCell* self, SEL) {
    // Refresh sets the title through the titleLabel message rather than textLabel directly, so a
    // subclass that overrides titleLabel gets its own label filled.
    return msg<UIView*>(self, "textLabel"_sel);
}

void controlChanged(PSTableCell* self, SEL, id control) {
    // The cell keeps the same NSNumber that it passes to the specifier's setter.
    objc::Strong<NSNumber> on = NSNumberWithBool(msg<BOOL>(control, "isOn"_sel));
    self->value = on.get();
    msg<void>(self->specifier, "performSetterWithValue:"_sel, on.get());
}

// The switch of a switch cell, made once and kept as the accessory.
void showSwitch(PSTableCell* self, bool on) {
    // An existing UISwitch accessory is reused, so repeated refreshes neither make new switches
    // nor add the target again.
    id accessory = self->accessoryView;
    Class switchClass = objc_getClass("UISwitch");
    if (!accessory || !objc_isKindOfClass(accessory, switchClass)) {
        objc::Strong<UIView> control = UIViewMake(switchClass, CGRectZero);
        msg<void>(control, "addTarget:action:forControlEvents:"_sel, static_cast<id>(self), "controlChanged:"_sel,
                  NSUInteger{UIControlEventValueChanged});
        msg<void>(self, "setAccessoryView:"_sel, control.get());
        accessory = control.get();
    }
    // Not animated, since this only mirrors the stored value.
    msg<void>(accessory, "setOn:animated:"_sel, on, NO);
}

// Short titles win over full ones: with value 1, short title "On" and title "Enabled", the cell
// shows "On". A nil value gives nil, which clears the detail text.
id titleForValue(PSSpecifier* specifier, id value) {
    if (!value) return nil;
    id shortTitle = msg(msg(specifier, "shortTitleDictionary"_sel), "objectForKey:"_sel, value);
    return shortTitle ? shortTitle : msg(msg(specifier, "titleDictionary"_sel), "objectForKey:"_sel, value);
}

// The cell types whose value is read through the specifier's getter; for every other type the
// cell's value is nil.
bool holdsValue(NSInteger type) {
    return type == PSSwitchCell || type == PSLinkListCell || type == PSSliderCell || type == PSEditTextCell ||
           type == PSTitleValueCell || type == PSSegmentCell;
}

void refreshCellContentsWithSpecifier(PSTableCell* self, SEL, PSSpecifier* specifier) {
    self->specifier = specifier;
    NSInteger type = msg<NSInteger>(specifier, "cellType"_sel);
    self->value = holdsValue(type) ? msg(specifier, "performGetter"_sel) : nil;
    msg<void>(msg(self, "titleLabel"_sel), "setText:"_sel, msg<NSString*>(specifier, "name"_sel));

    // A reused cell may still hold the switch of an earlier specifier, so every type but
    // PSSwitchCell drops the accessory view; switch cells keep it for showSwitch to reuse.
    if (type != PSSwitchCell) msg<void>(self, "setAccessoryView:"_sel, static_cast<UIView*>(nil));
    NSInteger accessory = UITableViewCellAccessoryNone;
    NSInteger selection = UITableViewCellSelectionStyleDefault;
    switch (type) {
    case PSSwitchCell:
        showSwitch(self, boolValue(self->value));
        selection = UITableViewCellSelectionStyleNone;
        break;
    case PSLinkListCell:
        msg<void>(msg(self, "detailTextLabel"_sel), "setText:"_sel,
                  static_cast<NSString*>(titleForValue(specifier, self->value)));
        accessory = UITableViewCellAccessoryDisclosureIndicator;
        break;
    case PSLinkCell: accessory = UITableViewCellAccessoryDisclosureIndicator; break;
    case PSListItemCell:
        // The checkmark follows the flag set by setChecked:; refreshing never changes that flag.
        if (self->checked) accessory = UITableViewCellAccessoryCheckmark;
        break;
    case PSStaticTextCell:
    case PSTitleValueCell: selection = UITableViewCellSelectionStyleNone; break;
    default: break;
    }
    // Both are set on every refresh, which resets whatever the previous specifier left on a reused
    // cell.
    msg<void>(self, "setAccessoryType:"_sel, accessory);
    msg<void>(self, "setSelectionStyle:"_sel, selection);
}

void setChecked(PSTableCell* self, SEL, BOOL checked) {
    self->checked = checked;
    msg<void>(self, "setAccessoryType:"_sel,
              checked ? NSInteger{UITableViewCellAccessoryCheckmark} : NSInteger{UITableViewCellAccessoryNone});
}

void setValue(PSTableCell* self, SEL, id value) {
    self->value = value;
}

Class registerPSTableCell() {
    // The getter of checked is named isChecked, and setChecked: is its own method so that it also
    // updates the checkmark; setValue: only stores the value.
    return objc::ClassBuilder<PSTableCell>("PSTableCell", UITableViewCell::cls())
        .method("initWithStyle:reuseIdentifier:specifier:", &initWithStyleReuseIdentifierSpecifier)
        .property<&PSTableCell::specifier>("specifier", "setSpecifier:")
        .property<&PSTableCell::value>("value")
        .property<&PSTableCell::checked>("isChecked")
        .method("setValue:", &setValue)
        .method("setChecked:", &setChecked)
        .method("titleLabel", &titleLabel)
        .method("refreshCellContentsWithSpecifier:", &refreshCellContentsWithSpecifier)
        .method("controlChanged:", &controlChanged)
        .registerClass();
}

}  // namespace

Class PSTableCell::cls() {
    // A function-local static makes the registration run once, even when threads race on the first
    // call.
    static const Class registered = registerPSTableCell();
    return registered;
}

NSInteger PSTableCellStyleForCellType(NSInteger cellType) {
    // Value1 puts the detail label at the right, where PSLinkListCell shows its value's title.
    return cellType == PSLinkListCell || cellType == PSTitleValueCell ? UITableViewCellStyleValue1
                                                                      : UITableViewCellStyleDefault;
}

// PSTableCell: the cell of one specifier. It shows the specifier's name,
// and for the cells that hold a value, that value as the target reads it:
// a switch for PSSwitchCell (a flip stores the new value through the
// specifier), the value's title for PSLinkListCell.
#pragma once

#include <Preferences/PSSpecifier.h>
#include <UIKit/UITableViewCell.h>

struct PSTableCell : UITableViewCell {
    objc::Strong<PSSpecifier> specifier;
    objc::Strong<objc_object> value;
    bool checked = false;

    static Class cls();
};

// The cell style that a cell type shows in (a detail text for values).
NSInteger PSTableCellStyleForCellType(NSInteger cellType);

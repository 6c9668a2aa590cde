// PSSpecifier: one entry of a settings page, its name, its titles and a
// dictionary of properties by key. The target (the page that shows it) is
// held weakly: the page owns its specifiers.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSArray;
struct NSString;
struct NSDictionary;
struct NSMutableDictionary;

enum PSCellType : NSInteger {
    PSGroupCell = 0,
    PSLinkCell = 1,
    PSLinkListCell = 2,
    PSListItemCell = 3,
    PSTitleValueCell = 4,
    PSSliderCell = 5,
    PSSwitchCell = 6,
    PSStaticTextCell = 7,
    PSEditTextCell = 8,
    PSSegmentCell = 9,
    PSGiantIconCell = 10,
    PSGiantCell = 11,
    PSSecureEditTextCell = 12,
    PSButtonCell = 13,
    PSEditTextViewCell = 14,
};

struct PSSpecifier : objc_object {
    objc::Strong<NSString> name;
    objc::Strong<NSMutableDictionary> properties;  // made with the first property
    objc::Strong<NSDictionary> titleDictionary;
    objc::Strong<NSDictionary> shortTitleDictionary;
    objc::Strong<NSArray> values;
    objc::Weak<objc_object> target;
    NSInteger cellType = PSGroupCell;

    static Class cls();
};

// The cell type that a specifier plist names ("PSSwitchCell"); a group for
// a name it does not know.
PSCellType PSCellTypeFromString(NSString* name);

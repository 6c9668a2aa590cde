// Specifiers made from specifier plists: each entry dictionary of "items"
// becomes one PSSpecifier that keeps every key of the entry as a property.
// "cell" gives the cell type, "label" the name, "validValues" with
// "validTitles" (and "shortTitles") the values and their titles.
//
// Texts the user reads (labels, footers, titles) are looked up in the
// string table of the plist's name in `bundle`, when there is one.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSBundle;
struct NSMutableArray;
struct NSString;
struct PSSpecifier;

// A specifier for one entry; nil when the entry is no dictionary.
objc::Strong<PSSpecifier> PSSpecifierFromEntry(id entry, id target, NSBundle* bundle = nil, NSString* table = nil);

// The specifiers of the plist's "items", in order; entries that are no
// dictionaries are left out. Empty when there are none.
objc::Strong<NSMutableArray> PSSpecifiersFromPlist(id plist, id target, NSBundle* bundle = nil, NSString* table = nil);

// A text of the plist as the user reads it.
objc::Strong<NSString> PSLocalizedText(id text, NSBundle* bundle, NSString* table);

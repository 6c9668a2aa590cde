/*
 * Builds PSSpecifier objects from the entry dictionaries of a specifier plist.
 * PSSpecifiersFromPlist walks the plist's "items" and hands each entry to PSSpecifierFromEntry.
 * That function copies every key in as a property, then replaces "footerText" and "label" with
 * their localized text, and sets the name, cell type and target. When the entry has "validValues",
 * it also adds the values with their localized titles. Localizing goes through PSLocalizedText,
 * which answers nil for anything that is not a string and gives the text back unchanged when there
 * is no bundle; localizedTexts applies it across an array.
 */
#include <Preferences/PSSpecifierPlist.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <Preferences/PSSpecifier.h>
#include <objc/message.h>

namespace {

// A non-array input gives nil, so setValues:titles:shortTitles: then receives nil titles. An
// element that cannot be localized is kept as it was, so the result has the same count and order
// as the input and the titles stay matched to validValues by index.
objc::Strong<NSArray> localizedTexts(id texts, NSBundle* bundle, NSString* table) {
    if (!NSIsArray(texts)) return nil;
    objc::Strong<NSMutableArray> localized = NSMutableArrayWithObjects();
    for (const auto& text : NSArrayElements(texts)) {
        objc::Strong<NSString> shown = PSLocalizedText(text, bundle, table);
        msg<void>(localized, "addObject:"_sel, shown ? static_cast<id>(shown.get()) : text.get());
    }
    return localized;
}

}  // namespace

objc::Strong<NSString> PSLocalizedText(id text, NSBundle* bundle, NSString* table) {
    if (!NSIsString(text)) return nil;
    if (!bundle) return static_cast<NSString*>(text);
    // The key doubles as the default value, so a key missing from the table comes back as itself;
    // a nil table makes NSBundle use its default table.
    return msg<NSString*>(bundle, "localizedStringForKey:value:table:"_sel, static_cast<NSString*>(text),
                          static_cast<NSString*>(text), table);
}

objc::Strong<PSSpecifier> PSSpecifierFromEntry(id entry, id target, NSBundle* bundle, NSString* table) {
    if (!NSIsDictionary(entry)) return nil;
    // alloc/init hands back a +1 reference, which adopt takes over without retaining again.
    auto specifier = objc::adopt(msg<PSSpecifier*>(msg(PSSpecifier::cls(), "alloc"_sel), "init"_sel));
    // Every key is copied raw first, so the pass below overwrites only "footerText" and "label"
    // and all other keys stay as read.
    for (const auto& [key, value] : NSDictionaryEntries(entry))
        msg<void>(specifier, "setProperty:forKey:"_sel, value.get(), key.get());
    // A missing or non-string value makes PSLocalizedText answer nil, which leaves the raw
    // property from the loop above in place.
    for (NSString* key : {"footerText"_ns, "label"_ns}) {
        objc::Strong<NSString> text = PSLocalizedText(msg(entry, "objectForKey:"_sel, key), bundle, table);
        if (text) msg<void>(specifier, "setProperty:forKey:"_sel, text.get(), key);
    }
    // The name is read back from the property, so it is the localized label, or nil when the entry
    // has no "label".
    msg<void>(specifier, "setName:"_sel, msg(specifier, "propertyForKey:"_sel, "label"_ns));
    specifier->cellType = PSCellTypeFromString(msg<NSString*>(entry, "objectForKey:"_sel, "cell"_ns));
    specifier->target = target;

    // Titles and short titles are read only when "validValues" is an array; otherwise the
    // specifier gets no values at all.
    id values = msg(entry, "objectForKey:"_sel, "validValues"_ns);
    if (NSIsArray(values)) {
        objc::Strong<NSArray> titles = localizedTexts(msg(entry, "objectForKey:"_sel, "validTitles"_ns), bundle, table);
        objc::Strong<NSArray> shortTitles =
            localizedTexts(msg(entry, "objectForKey:"_sel, "shortTitles"_ns), bundle, table);
        msg<void>(specifier, "setValues:titles:shortTitles:"_sel, static_cast<NSArray*>(values), titles.get(),
                  shortTitles.get());
    }
    return specifier;
}

// A plist that is not a dictionary leaves items nil.
objc::Strong<NSMutableArray> PSSpecifiersFromPlist(id plist, id target, NSBundle* bundle, NSString* table) {
    objc::Strong<NSMutableArray> specifiers = NSMutableArrayWithObjects();
    id items = NSIsDictionary(plist) ? msg(plist, "objectForKey:"_sel, "items"_ns) : nil;
    for (const auto& entry : NSArrayElements(items)) {
        objc::Strong<PSSpecifier> specifier = PSSpecifierFromEntry(entry, target, bundle, table);
        // Entries that are not dictionaries give nil and are skipped, so a specifier's index in
        // the result can be lower than its entry's index in items.
        if (specifier) msg<void>(specifiers, "addObject:"_sel, specifier.get());
    }
    return specifiers;
}

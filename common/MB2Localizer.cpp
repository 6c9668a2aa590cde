/*
 * Builds and registers, on first request, an Objective-C class MB2Localizer whose instance methods
 * look texts up in the settings bundle and rewrite specifiers' names, footers and title
 * dictionaries in place. The convenience selectors reach the two working ones,
 * localizedStringForKey:inTable: and localizedSpecifiersForSpecifiers:inTable:, by message sends
 * on self, so an override of either changes every path through the class. Registration runs once
 * through the static in MB2LocalizerClass, which also publishes the class in an exported symbol.
 */
#include "MB2Localizer.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>

// Exported by the deliverables that build the localizer in.
extern "C" {
// Null until MB2LocalizerClass first runs; code that reads the symbol before then sees no class.
__attribute__((visibility("default"))) constinit Class OBJC_CLASS_$_MB2Localizer = nullptr;
}

namespace {

// The one shared instance, kept for the life of the process once made.
constinit objc::Strong<objc_object> sharedLocalizerInstance;
constinit dispatch_once_t sharedLocalizerOnce = 0;

id sharedLocalizer(Class cls, SEL) {
    // dispatch_once lets concurrent first callers all receive the same instance; cls is whatever
    // class received sharedLocalizer.
    dispatch_once(&sharedLocalizerOnce,
                  [cls] { sharedLocalizerInstance = objc::adopt(msg(msg(cls, "alloc"_sel), "init"_sel)); });
    return sharedLocalizerInstance;
}

// Opened anew at every read.
id localizationBundle(id, SEL) {
    return msg(objc_getClass("NSBundle"), "bundleWithPath:"_sel, NSStringFromStd(MB2LocalizationBundlePath).get());
}

id localizedStringForKeyInTable(id self, SEL, id key, id table) {
    // The bundle comes through a message send, so an override of localizationBundle redirects
    // every lookup.
    id bundle = msg(self, "localizationBundle"_sel);
    // With an empty default value the bundle answers with the key itself when its table has no
    // entry; a nil table means the default table.
    return msg(bundle, "localizedStringForKey:value:table:"_sel, key, ""_ns, table);
}

id localizedStringForKey(id self, SEL, id key) {
    return msg(self, "localizedStringForKey:inTable:"_sel, key, nil);
}

id lookUp(id self, id key, id table) {
    return msg(self, "localizedStringForKey:inTable:"_sel, key, table);
}

// A new dictionary with the same keys, each value looked up as a key.
objc::Strong<objc_object> localizedTitles(id self, id titles, id table) {
    objc::Strong<objc_object> localized =
        objc::adopt(msg(msg(objc_getClass("NSMutableDictionary"), "alloc"_sel), "init"_sel));
    // A key whose lookup gives nil, as when the bundle cannot be opened and the message goes to
    // nil, is left out of the new dictionary.
    for (id key : NSArrayElements(msg(titles, "allKeys"_sel))) {
        id text = lookUp(self, msg(titles, "objectForKey:"_sel, key), table);
        if (text) msg<void>(localized, "setObject:forKey:"_sel, text, key);
    }
    return localized;
}

id localizedSpecifiersInTable(id self, SEL, id specifiers, id table) {
    for (id specifier : NSArrayElements(specifiers)) {
        // The array is changed in place and the same array is returned; specifiers without a name,
        // footer or title dictionary keep those parts untouched.
        if (id name = msg(specifier, "name"_sel)) msg<void>(specifier, "setName:"_sel, lookUp(self, name, table));
        if (id footer = msg(specifier, "propertyForKey:"_sel, "footerText"_ns))
            msg<void>(specifier, "setProperty:forKey:"_sel, lookUp(self, footer, table), "footerText"_ns);
        if (id titles = msg(specifier, "titleDictionary"_sel))
            msg<void>(specifier, "setTitleDictionary:"_sel, localizedTitles(self, titles, table).get());
        if (id titles = msg(specifier, "shortTitleDictionary"_sel))
            msg<void>(specifier, "setShortTitleDictionary:"_sel, localizedTitles(self, titles, table).get());
    }
    return specifiers;
}

id localizedSpecifiers(id self, SEL, id specifiers) {
    return msg(self, "localizedSpecifiersForSpecifiers:inTable:"_sel, specifiers, nil);
}

// The result is stored through the out pointer, which must point at writable storage.
void loadLocalizedSpecifiers(id self, SEL, id specifiers, id* into) {
    *into = msg(self, "localizedSpecifiersForSpecifiers:"_sel, specifiers);
}

Class registerLocalizer() {
    Class cls = objc::ClassBuilder<>("MB2Localizer", "NSObject")
                    .classMethod("sharedLocalizer", &sharedLocalizer)
                    .method("localizationBundle", &localizationBundle)
                    .method("localizedStringForKey:inTable:", &localizedStringForKeyInTable)
                    .method("localizedStringForKey:", &localizedStringForKey)
                    .method("loadLocalizedSpecifiersForSpecifiers:intoArray:", &loadLocalizedSpecifiers)
                    .method("localizedSpecifiersForSpecifiers:inTable:", &localizedSpecifiersInTable)
                    .method("localizedSpecifiersForSpecifiers:", &localizedSpecifiers)
                    .registerClass();
    class_addProperty(cls, "localizationBundle");
    // Published only after registration completes, so the symbol never holds a class still being
    // built.
    OBJC_CLASS_$_MB2Localizer = cls;
    return cls;
}

}  // namespace

Class MB2LocalizerClass() {
    // A function-local static, so registerLocalizer runs once even when several threads call at
    // once.
    static const Class cls = registerLocalizer();
    return cls;
}

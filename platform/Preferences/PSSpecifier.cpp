/*
 * Builds the PSSpecifier class: an object with a name, cell type, target, values and title
 * dictionaries, plus a free-form properties dictionary that holds plist keys such as "id",
 * "detail", "get" and "set". Several answers are derived from those properties: the identifier,
 * the detail controller class, and the getter and setter selectors. performGetter and
 * performSetterWithValue use those selectors to have the target read or store the value.
 * PSCellTypeFromString maps plist cell-type names to PSCellType.
 */
#include <Preferences/PSSpecifier.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <string_view>
#include <utility>

namespace {

id propertyForKey(PSSpecifier* self, SEL, id key) {
    return msg(self->properties, "objectForKey:"_sel, key);
}

// Nil removes the property.
void setPropertyForKey(PSSpecifier* self, SEL, id value, id key) {
    // The dictionary is created lazily, on the first non-nil value.
    if (!self->properties && value) self->properties = NSMutableDictionaryWithEntries();
    msg<void>(self->properties, "setObject:forKeyedSubscript:"_sel, value, key);
}

NSDictionary* properties(PSSpecifier* self, SEL) {
    return self->properties;
}

// The "id" property when there is one, else the name.
NSString* identifier(PSSpecifier* self, SEL) {
    id identifier = msg(self, "propertyForKey:"_sel, "id"_ns);
    // Falling back to the name lets specifierForID: find rows that have no "id" by their label.
    return identifier ? static_cast<NSString*>(identifier) : self->name.get();
}

void setIdentifier(PSSpecifier* self, SEL, NSString* identifier) {
    msg<void>(self, "setProperty:forKey:"_sel, identifier, "id"_ns);
}

// The class named by the "detail" property; none when no class has the name.
Class detailControllerClass(PSSpecifier* self, SEL) {
    id name = msg(self, "propertyForKey:"_sel, "detail"_ns);
    // A non-string "detail", or a name no class has, gives nil. controllerForSpecifier: may then
    // fall back for list rows.
    return NSIsString(name) ? objc_getClass(StdStringFromNSString(name).c_str()) : nil;
}

objc::Strong<NSDictionary> dictionaryOf(NSArray* keys, NSArray* objects) {
    std::vector<objc::Strong<objc_object>> k = NSArrayElements(keys), o = NSArrayElements(objects);
    // Keys and objects pair by position. Empty or unequal-length arrays give nil rather than a
    // partial dictionary; for example, 3 values with 2 titles leave titleDictionary nil.
    if (k.empty() || k.size() != o.size()) return nil;
    objc::Strong<NSMutableDictionary> dictionary = NSMutableDictionaryWithEntries();
    for (size_t i = 0; i < k.size(); ++i) dictionary->set(k[i], o[i]);
    return dictionary;
}

void setValuesTitlesShortTitles(PSSpecifier* self, SEL, NSArray* values, NSArray* titles, NSArray* shortTitles) {
    // values is kept even when its titles don't pair up. The nil shortTitles passed by
    // setValues:titles: leave shortTitleDictionary nil.
    self->values = values;
    self->titleDictionary = dictionaryOf(values, titles);
    self->shortTitleDictionary = dictionaryOf(values, shortTitles);
}

void setValuesTitles(PSSpecifier* self, SEL, NSArray* values, NSArray* titles) {
    msg<void>(self, "setValues:titles:shortTitles:"_sel, values, titles, static_cast<NSArray*>(nil));
}

SEL selectorProperty(PSSpecifier* self, NSString* key, const char* fallback) {
    id name = msg(self, "propertyForKey:"_sel, key);
    // A non-string property means the fallback selector is used. The name is registered as given,
    // and respondsToSelector: checks it in the callers below.
    return sel_registerName(NSIsString(name) ? StdStringFromNSString(name).c_str() : fallback);
}

// The target's reading of this specifier's value ("get", by default
// readPreferenceValue:); nil when the target is gone or cannot answer.
id performGetter(PSSpecifier* self, SEL) {
    id target = self->target;
    SEL getter = selectorProperty(self, "get"_ns, "readPreferenceValue:");
    if (!target || !msg<BOOL>(target, "respondsToSelector:"_sel, getter)) return nil;
    return msg(target, getter, self);
}

void performSetterWithValue(PSSpecifier* self, SEL, id value) {
    id target = self->target;
    SEL setter = selectorProperty(self, "set"_ns, "setPreferenceValue:specifier:");
    // A missing target, or one without the setter, drops the value, and the caller isn't told.
    if (!target || !msg<BOOL>(target, "respondsToSelector:"_sel, setter)) return;
    msg<void>(target, setter, value, self);
}

Class registerPSSpecifier() {
    // The superclass is objc::rootClass(), so PSSpecifier inherits nothing from UIKit.
    return objc::ClassBuilder<PSSpecifier>("PSSpecifier", objc::rootClass())
        .property<&PSSpecifier::name>("name", "setName:")
        .property<&PSSpecifier::titleDictionary>("titleDictionary", "setTitleDictionary:")
        .property<&PSSpecifier::shortTitleDictionary>("shortTitleDictionary", "setShortTitleDictionary:")
        .property<&PSSpecifier::values>("values", "setValues:")
        .property<&PSSpecifier::target>("target", "setTarget:")
        .property<&PSSpecifier::cellType>("cellType", "setCellType:")
        .method("properties", &properties)
        .method("propertyForKey:", &propertyForKey)
        .method("setProperty:forKey:", &setPropertyForKey)
        .method("identifier", &identifier)
        .method("setIdentifier:", &setIdentifier)
        .method("detailControllerClass", &detailControllerClass)
        .method("setValues:titles:", &setValuesTitles)
        .method("setValues:titles:shortTitles:", &setValuesTitlesShortTitles)
        .method("performGetter", &performGetter)
        .method("performSetterWithValue:", &performSetterWithValue)
        .registerClass();
}

}  // namespace

Class PSSpecifier::cls() {
    static const Class registered = registerPSSpecifier();
    return registered;
}

PSCellType PSCellTypeFromString(NSString* name) {
    // Names match exactly, including case.
    static constexpr std::pair<std::string_view, PSCellType> types[] = {
        {"PSGroupCell", PSGroupCell},
        {"PSLinkCell", PSLinkCell},
        {"PSLinkListCell", PSLinkListCell},
        {"PSListItemCell", PSListItemCell},
        {"PSTitleValueCell", PSTitleValueCell},
        {"PSSliderCell", PSSliderCell},
        {"PSSwitchCell", PSSwitchCell},
        {"PSStaticTextCell", PSStaticTextCell},
        {"PSEditTextCell", PSEditTextCell},
        {"PSSegmentCell", PSSegmentCell},
        {"PSGiantIconCell", PSGiantIconCell},
        {"PSGiantCell", PSGiantCell},
        {"PSSecureEditTextCell", PSSecureEditTextCell},
        {"PSButtonCell", PSButtonCell},
        {"PSEditTextViewCell", PSEditTextViewCell},
    };
    std::string text = StdStringFromNSString(name);
    for (const auto& [typeName, type] : types)
        if (typeName == text) return type;
    // Unknown names become PSGroupCell, so in sectionsOf a misspelled cell type starts a new
    // section rather than showing as a row.
    return PSGroupCell;
}

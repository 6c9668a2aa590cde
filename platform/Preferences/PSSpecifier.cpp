#include <Preferences/PSSpecifier.h>

#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

id propertyForKey(PSSpecifier* self, SEL, id key) {
    return msg(self->properties, "objectForKey:"_sel, key);
}

// Nil removes the property.
void setPropertyForKey(PSSpecifier* self, SEL, id value, id key) {
    if (!self->properties && value) self->properties = NSMutableDictionaryWithEntries();
    msg<void>(self->properties, "setObject:forKeyedSubscript:"_sel, value, key);
}

// The "id" property when there is one, else the name.
NSString* identifier(PSSpecifier* self, SEL) {
    id identifier = msg(self, "propertyForKey:"_sel, "id"_ns);
    return identifier ? static_cast<NSString*>(identifier) : self->name.get();
}

void setIdentifier(PSSpecifier* self, SEL, NSString* identifier) {
    msg<void>(self, "setProperty:forKey:"_sel, identifier, "id"_ns);
}

Class registerPSSpecifier() {
    return objc::ClassBuilder<PSSpecifier>("PSSpecifier", objc::rootClass())
        .property<&PSSpecifier::name>("name", "setName:")
        .property<&PSSpecifier::titleDictionary>("titleDictionary", "setTitleDictionary:")
        .property<&PSSpecifier::shortTitleDictionary>("shortTitleDictionary", "setShortTitleDictionary:")
        .method("propertyForKey:", &propertyForKey)
        .method("setProperty:forKey:", &setPropertyForKey)
        .method("identifier", &identifier)
        .method("setIdentifier:", &setIdentifier)
        .registerClass();
}

}  // namespace

Class PSSpecifier::cls() {
    static const Class registered = registerPSSpecifier();
    return registered;
}

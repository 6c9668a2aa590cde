/*
 * Registers SBSound, a name paired with an audio category. It has an initializer, read-only
 * properties, and controllerAttributes, which builds the dictionary of settings for a player.
 */
#include "SBSound.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

SBSound* initWithNameAudioCategory(SBSound* self, SEL, NSString* name, NSString* category) {
    // Sending init to self runs NSObject's init, or any override of it, before the fields are set.
    self = static_cast<SBSound*>(msg(self, "init"_sel));
    if (!self) return nil;
    self->name = name;
    self->audioCategory = category;
    return self;
}

// What the player is set up with.
NSDictionary* controllerAttributes(SBSound* self, SEL) {
    objc::Strong<NSMutableDictionary> attributes = NSMutableDictionaryWithEntries();
    // The category key is set only when there is a category; a nil category yields an empty
    // dictionary.
    if (self->audioCategory) attributes->set(NSStringFromStd(AVController_AudioCategoryAttribute), self->audioCategory);
    // The dictionary is returned autoreleased, so the caller does not own it.
    return Foundation::autoreleased(objc::Strong<NSDictionary>(std::move(attributes)));
}

}  // namespace

namespace SpringBoard {

Class registerSBSound() {
    return objc::ClassBuilder<SBSound>("SBSound", "NSObject")
        .method("initWithName:audioCategory:", &initWithNameAudioCategory)
        .property<&SBSound::name>("name")
        .property<&SBSound::audioCategory>("audioCategory")
        .method("controllerAttributes", &controllerAttributes)
        .registerClass();
}

}  // namespace SpringBoard

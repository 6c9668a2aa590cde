/*
 * Registers an NSURL class whose instances hold one string, made by URLWithString:, compared and
 * described through that string alone. The class is built once, on the first call of NSURL::cls(),
 * which a load-time constructor makes.
 */
#include <Foundation/NSURL.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

// Nil for a nil string, as on the phone.
NSURL* URLWithString(Class cls, SEL, NSString* string) {
    if (!string) return nil;
    objc::Strong<NSURL> url = makeInstance<NSURL>(cls);
    // copy answers an object the caller owns; adopt takes over that ownership rather than
    // retaining it again.
    url->absoluteString = objc::adopt(msg<NSString*>(string, "copy"_sel));
    return autoreleased(std::move(url));
}

BOOL isEqual(NSURL* self, SEL, id other) {
    // Nil, or anything that is not an NSURL or a subclass of it, is never equal; otherwise the two
    // absolute strings decide.
    if (!other || !msg<BOOL>(other, "isKindOfClass:"_sel, NSURL::cls())) return NO;
    return msg<BOOL>(self->absoluteString, "isEqual:"_sel,
                     static_cast<id>(static_cast<NSURL*>(other)->absoluteString.get()));
}

NSString* description(NSURL* self, SEL) {
    return self->absoluteString;
}

}  // namespace

Class NSURL::cls() {
    static const Class registered = objc::ClassBuilder<NSURL>("NSURL", objc::rootClass())
                                        .classMethod("URLWithString:", &URLWithString)
                                        .property<&NSURL::absoluteString>("absoluteString")
                                        .method("isEqual:", &isEqual)
                                        .method("description", &description)
                                        .registerClass();
    return registered;
}

namespace {

__attribute__((constructor)) void loadNSURL() {
    NSURL::cls();
}

}  // namespace

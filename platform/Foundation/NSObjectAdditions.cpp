/*
 * Gives every object -description and -valueForKey: by adding them to the root class. valueForKey:
 * finds the getter through getterFor and reads the getter's return type from the first character
 * of its type encoding. It then calls the getter through call<R> with that type and boxes any
 * scalar result in a new NSNumber, while objects and classes pass through unboxed. Results made
 * here are autoreleased. A key with no getter, or a getter whose return type has no case, raises
 * NSUnknownKeyException.
 */
#include <Foundation/NSException.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSObjectAdditions.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/message.h>

#include <cctype>
#include <cstdio>
#include <string>

using Foundation::autoreleased;

namespace {

// "<ClassName: 0x...>" for an instance, the class's name for a class.
NSString* description(id self, SEL) {
    // A receiver whose class is a metaclass is itself a class, so it answers its own name instead
    // of an address.
    Class cls = object_getClass(self);
    if (class_isMetaClass(cls)) return autoreleased(NSStringFromStd(class_getName(reinterpret_cast<Class>(self))));
    // snprintf cuts a longer text to 511 characters and still ends it with a null.
    char text[512];
    std::snprintf(text, sizeof text, "<%s: %p>", class_getName(cls), static_cast<void*>(self));
    return autoreleased(NSStringFromStd(text));
}

// Tries the key as a selector and only then is<Key>: the key "hidden" finds -hidden first, then
// -isHidden. An empty key finds nothing, which valueForKey turns into an exception.
Method getterFor(id self, const std::string& key) {
    if (key.empty()) return nullptr;
    Class cls = object_getClass(self);
    if (Method getter = class_getInstanceMethod(cls, sel_registerName(key.c_str()))) return getter;
    std::string isKey = "is" + key;
    isKey[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(isKey[2])));
    return class_getInstanceMethod(cls, sel_registerName(isKey.c_str()));
}

template <class R>
R call(Method getter, id self) {
    // Calls the getter's implementation as returning R, passing the getter's own selector as _cmd.
    return objc::invoke<R>(getter, self, method_getName(getter));
}

// Sends the getter named by the key (or is<Key>); scalar results come back
// boxed in an NSNumber.
id valueForKey(id self, SEL, NSString* key) {
    std::string name = StdStringFromNSString(key);
    Method getter = getterFor(self, name);
    if (!getter) {
        NSExceptionRaise(NSUnknownKeyException, "[<" + std::string(object_getClassName(self)) +
                                                    "> valueForUndefinedKey:]: this class is not key value "
                                                    "coding-compliant for the key " +
                                                    name + ".");
    }
    // The first character of the encoding is the return type. Char results box as integers, not as
    // Booleans.
    switch (method_getTypeEncoding(getter)[0]) {
    case '@': return call<id>(getter, self);
    case '#': return reinterpret_cast<id>(call<Class>(getter, self));
    case 'B': return autoreleased(NSNumberWithBool(call<bool>(getter, self)));
    case 'c': return autoreleased(NSNumberWithInteger(call<char>(getter, self)));
    case 'C': return autoreleased(NSNumberWithInteger(call<unsigned char>(getter, self)));
    case 's': return autoreleased(NSNumberWithInteger(call<short>(getter, self)));
    case 'S': return autoreleased(NSNumberWithInteger(call<unsigned short>(getter, self)));
    case 'i': return autoreleased(NSNumberWithInteger(call<int>(getter, self)));
    case 'I': return autoreleased(NSNumberWithInteger(call<unsigned>(getter, self)));
    case 'q': return autoreleased(NSNumberWithInteger(call<long>(getter, self)));
    case 'Q': return autoreleased(NSNumberWithInteger(static_cast<long long>(call<unsigned long>(getter, self))));
    case 'f': return autoreleased(NSNumberWithDouble(call<float>(getter, self)));
    case 'd': return autoreleased(NSNumberWithDouble(call<double>(getter, self)));
    // Reached for any other return type, such as a struct, a pointer or void.
    default:
        NSExceptionRaise(NSUnknownKeyException, "[<" + std::string(object_getClassName(self)) +
                                                    "> valueForKey:]: the getter for the key " + name +
                                                    " answers a value that cannot be boxed");
    }
}

}  // namespace

namespace Foundation {

void addObjectAdditions() {
    Class root = objc::rootClass();
    class_addMethod(root, "description"_sel, reinterpret_cast<IMP>(&description),
                    objc::methodEncoding<decltype(&description)>());
    class_addMethod(root, "valueForKey:"_sel, reinterpret_cast<IMP>(&valueForKey),
                    objc::methodEncoding<decltype(&valueForKey)>());
}

}  // namespace Foundation

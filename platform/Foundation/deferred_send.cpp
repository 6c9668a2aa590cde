/*
 * Finds the target's method directly and calls it with one of four signatures: with the object
 * when the selector names an argument (has a colon), and returning void or an object by its type
 * encoding.
 */
#include <Foundation/deferred_send.h>

#include <objc/message.h>

#include <cstring>

namespace Foundation {

void sendDeferred(id target, SEL sel, id object) {
    if (!target) return;
    Method method = objc::lookUpMethod(object_getClass(target), sel);
    if (!method) objc::unrecognizedSelector(target, sel);
    bool takesObject = std::strchr(sel_getName(sel), ':') != nullptr;
    bool answersNothing = method_getTypeEncoding(method)[0] == 'v';
    if (takesObject && answersNothing) objc::invoke<void>(method, target, sel, object);
    else if (takesObject) objc::invoke<id>(method, target, sel, object);
    else if (answersNothing) objc::invoke<void>(method, target, sel);
    else objc::invoke<id>(method, target, sel);
}

}  // namespace Foundation

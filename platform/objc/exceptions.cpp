/*
 * Builds the messages of the runtime's Exception for unrecognized selectors and for signature
 * mismatches. The receiver is named as -[Class sel], or as +[Class sel] when it is a class.
 */
#include <objc/message.h>

namespace objc {

namespace {
std::string describe(id self, SEL sel) {
    Class cls = object_getClass(self);
    const char* kind = class_isMetaClass(cls) ? "+" : "-";
    return std::string(kind) + "[" + class_getName(cls) + " " + sel_getName(sel) + "]";
}
}  // namespace

void unrecognizedSelector(id self, SEL sel) {
    throw Exception(describe(self, sel) + ": unrecognized selector sent to " +
                    (class_isMetaClass(object_getClass(self)) ? "class" : "instance"));
}

void encodingMismatch(id self, SEL sel, Method method, const char* sentAs) {
    throw Exception(describe(self, sel) + ": sent as \"" + sentAs + "\" but implemented as \"" + method->types + "\"");
}

}  // namespace objc

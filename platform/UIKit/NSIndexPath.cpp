/*
 * Registers NSIndexPath with a class factory, row and section accessors, equality, hash, ordering,
 * copy and description. No method here changes a path after it is made, so copy hands back the
 * same object retained. NSIndexPathMake builds one for C++ callers and returns a strong reference,
 * where the class factory returns an autoreleased one.
 */
#include <UIKit/NSIndexPath.h>

#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <string>

namespace {

NSIndexPath* indexPathForRowInSection(Class cls, SEL, NSInteger row, NSInteger section) {
    // Built from the receiving class, so sending the factory to a subclass yields an instance of
    // that subclass.
    objc::Strong<NSIndexPath> path = Foundation::makeInstance<NSIndexPath>(cls);
    path->row = row;
    path->section = section;
    return Foundation::autoreleased(std::move(path));
}

NSInteger row(NSIndexPath* self, SEL) {
    return self->row;
}

NSInteger section(NSIndexPath* self, SEL) {
    return self->section;
}

BOOL isEqual(NSIndexPath* self, SEL, id other) {
    // Objects of other classes are unequal; subclass instances compare by row and section alone.
    if (!objc_isKindOfClass(other, NSIndexPath::cls())) return NO;
    auto* path = static_cast<NSIndexPath*>(other);
    return path->row == self->row && path->section == self->section;
}

NSUInteger hash(NSIndexPath* self, SEL) {
    // Equal paths hash equally, as isEqual: requires: section 2, row 5 gives 2·1000003 + 5 =
    // 2000011. Unsigned overflow wraps, which is defined.
    return static_cast<NSUInteger>(self->section) * 1000003u + static_cast<NSUInteger>(self->row);
}

// NSOrderedAscending -1, NSOrderedSame 0, NSOrderedDescending 1.
NSInteger compare(NSIndexPath* self, SEL, NSIndexPath* other) {
    // A nil other sorts before the receiver.
    if (!other) return 1;
    // Section decides first: section 0, row 9 comes before section 1, row 0.
    if (self->section != other->section) return self->section < other->section ? -1 : 1;
    if (self->row != other->row) return self->row < other->row ? -1 : 1;
    return 0;
}

id copy(NSIndexPath* self, SEL) {
    return objc_retain(self);
}

NSString* description(NSIndexPath* self, SEL) {
    std::string text =
        "<NSIndexPath> {length = 2, path = " + std::to_string(self->section) + " - " + std::to_string(self->row) + "}";
    return Foundation::autoreleased(NSStringFromStd(text));
}

Class registerNSIndexPath() {
    return objc::ClassBuilder<NSIndexPath>("NSIndexPath", objc::rootClass())
        .classMethod("indexPathForRow:inSection:", &indexPathForRowInSection)
        .method("row", &row)
        .method("section", &section)
        .method("isEqual:", &isEqual)
        .method("hash", &hash)
        .method("compare:", &compare)
        .method("copy", &copy)
        .method("description", &description)
        .registerClass();
}

}  // namespace

Class NSIndexPath::cls() {
    static const Class registered = registerNSIndexPath();
    return registered;
}

// Not autoreleased: the caller owns the returned reference.
objc::Strong<NSIndexPath> NSIndexPathMake(NSInteger row, NSInteger section) {
    objc::Strong<NSIndexPath> path = Foundation::makeInstance<NSIndexPath>(NSIndexPath::cls());
    path->row = row;
    path->section = section;
    return path;
}

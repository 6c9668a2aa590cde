/*
 * Implements NSArray's methods as plain functions over the instance's vector of strong references
 * and registers them on a class built at the first call to NSArray::cls. The class methods make an
 * instance of the receiving class and return it autoreleased, while copy and mutableCopy hand the
 * caller a reference it owns. Equality compares elements in order with objectsEqual, and hash is
 * just the count, which equal arrays always share. The free functions at the end let C++ code
 * test, read and build arrays without sending messages.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSException.h>
#include <Foundation/NSObjCRuntime.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/descriptions.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <string>

using Foundation::autoreleased;
using Foundation::makeInstance;
using Foundation::methodName;
using Foundation::objectsEqual;

namespace {

// Nil and objects of other classes give null, so arguments that aren't arrays count as absent
// rather than raising.
const NSArray* asArray(id object) {
    return NSIsArray(object) ? static_cast<const NSArray*>(object) : nullptr;
}

// makeInstance takes the receiver, so calling this on a subclass makes an instance of that
// subclass.
NSArray* array(Class cls, SEL) {
    return autoreleased(makeInstance<NSArray>(cls));
}

// An argument that isn't an array yields an empty array.
NSArray* arrayWithArray(Class cls, SEL, NSArray* other) {
    objc::Strong<NSArray> array = makeInstance<NSArray>(cls);
    if (const NSArray* source = asArray(other)) array->objects = source->objects;
    return autoreleased(std::move(array));
}

NSArray* arrayWithObject(Class cls, SEL sel, id object) {
    if (!object) NSExceptionRaise(NSInvalidArgumentException, methodName(cls, sel) + ": object cannot be nil");
    objc::Strong<NSArray> array = makeInstance<NSArray>(cls);
    array->objects.emplace_back(object);
    return autoreleased(std::move(array));
}

// If other isn't an array, self keeps whatever objects it already held.
NSArray* initWithArray(NSArray* self, SEL, NSArray* other) {
    if (const NSArray* source = asArray(other)) self->objects = source->objects;
    return self;
}

// Nil when the file is missing, is no property list, or holds no array.
NSArray* initWithContentsOfFile(NSArray* self, SEL, NSString* path) {
    objc::Strong<objc_object> contents = NSPropertyListFromFile(StdStringFromNSString(path));
    const NSArray* source = asArray(contents);
    if (!source) {
        // The receiver came from alloc and the caller gets nil in its place, so it is released
        // here.
        objc_release(self);
        return nil;
    }
    self->objects = source->objects;
    return self;
}

NSArray* arrayWithContentsOfFile(Class cls, SEL, NSString* path) {
    // Goes through alloc and a sent init message, so a subclass's initWithContentsOfFile: takes
    // part.
    id array = msg(cls, "alloc"_sel);
    return static_cast<NSArray*>(objc_autorelease(msg(array, "initWithContentsOfFile:"_sel, path)));
}

NSUInteger count(NSArray* self, SEL) {
    return self->objects.size();
}

id objectAtIndex(NSArray* self, SEL sel, NSUInteger index) {
    // Valid indexes run from 0 to count minus 1: index 3 of a three-element array raises.
    if (index >= self->objects.size()) Foundation::raiseIndexBeyondBounds(self, sel, index, self->objects.size());
    return self->objects[index];
}

// Unlike objectAtIndex:, an empty array gives nil instead of raising.
id firstObject(NSArray* self, SEL) {
    return self->objects.empty() ? nil : self->objects.front().get();
}

id lastObject(NSArray* self, SEL) {
    return self->objects.empty() ? nil : self->objects.back().get();
}

NSUInteger indexOfObject(NSArray* self, SEL, id object) {
    for (size_t i = 0; i < self->objects.size(); ++i)
        if (objectsEqual(self->objects[i], object)) return i;
    return NSNotFound;
}

// Compares against NSNotFound cast to NSUInteger, the value indexOfObject returns when nothing
// matches.
BOOL containsObject(NSArray* self, SEL sel, id object) {
    return indexOfObject(self, sel, object) != static_cast<NSUInteger>(NSNotFound);
}

BOOL isEqualToArray(NSArray* self, SEL, NSArray* other) {
    const NSArray* array = asArray(other);
    if (!array) return NO;
    // The type check comes first, so the shortcut for the same array only runs when other is an
    // array.
    if (array == self) return YES;
    if (array->objects.size() != self->objects.size()) return NO;
    for (size_t i = 0; i < self->objects.size(); ++i)
        if (!objectsEqual(self->objects[i], array->objects[i])) return NO;
    return YES;
}

BOOL isEqual(NSArray* self, SEL sel, id other) {
    // The cast only changes the static type; isEqualToArray checks the class, so any non-array
    // gives NO.
    return isEqualToArray(self, sel, static_cast<NSArray*>(other));
}

NSUInteger hash(NSArray* self, SEL) {
    // Equal arrays have equal counts, so this agrees with isEqual:, though every array of the same
    // length collides.
    return self->objects.size();
}

id copy(NSArray* self, SEL) {
    // An immutable array is returned with one more retain; a mutable one yields a new immutable
    // NSArray holding the same elements.
    if (!objc_isKindOfClass(self, NSMutableArray::cls())) return objc_retain(self);
    objc::Strong<NSArray> array = makeInstance<NSArray>(NSArray::cls());
    array->objects = self->objects;
    // leak gives up the Strong's reference, so the caller owns the copy.
    return array.leak();
}

id mutableCopy(NSArray* self, SEL) {
    objc::Strong<NSMutableArray> array = makeInstance<NSMutableArray>(NSMutableArray::cls());
    array->objects = self->objects;
    return array.leak();
}

NSString* description(NSArray* self, SEL) {
    return autoreleased(NSStringFromStd(Foundation::describeArray(self, 0)));
}

NSString* componentsJoinedByString(NSArray* self, SEL, NSString* separator) {
    std::string text;
    {
        // The pool drains the autoreleased description strings once joining is done, before the
        // result is made.
        objc::AutoreleasePool pool;
        for (size_t i = 0; i < self->objects.size(); ++i) {
            // The separator goes only between elements: three elements give two separators, and an
            // empty array gives an empty string.
            if (i) text += StdStringFromNSString(separator);
            text += StdStringFromNSString(msg<NSString*>(self->objects[i], "description"_sel));
        }
    }
    return autoreleased(NSStringFromStd(text));
}

BOOL writeToFile(NSArray* self, SEL, NSString* path, BOOL atomically) {
    return NSPropertyListWriteToFile(self, StdStringFromNSString(path), atomically);
}

Class registerNSArray() {
    return objc::ClassBuilder<NSArray>("NSArray", objc::rootClass())
        .classMethod("array", &array)
        .classMethod("arrayWithArray:", &arrayWithArray)
        .classMethod("arrayWithObject:", &arrayWithObject)
        .classMethod("arrayWithContentsOfFile:", &arrayWithContentsOfFile)
        .method("initWithArray:", &initWithArray)
        .method("initWithContentsOfFile:", &initWithContentsOfFile)
        .method("count", &count)
        .method("objectAtIndex:", &objectAtIndex)
        .method("objectAtIndexedSubscript:", &objectAtIndex)
        .method("firstObject", &firstObject)
        .method("lastObject", &lastObject)
        .method("containsObject:", &containsObject)
        .method("indexOfObject:", &indexOfObject)
        .method("isEqual:", &isEqual)
        .method("isEqualToArray:", &isEqualToArray)
        .method("hash", &hash)
        .method("copy", &copy)
        .method("mutableCopy", &mutableCopy)
        .method("description", &description)
        .method("componentsJoinedByString:", &componentsJoinedByString)
        .method("writeToFile:atomically:", &writeToFile)
        .registerClass();
}

}  // namespace

Class NSArray::cls() {
    // The function-local static registers the class once, on first call from anywhere.
    static const Class registered = registerNSArray();
    return registered;
}

bool NSIsArray(id object) {
    return objc_isKindOfClass(object, NSArray::cls());
}

std::vector<objc::Strong<objc_object>> NSArrayElements(id array) {
    const NSArray* source = asArray(array);
    // Nil or a non-array gives an empty vector.
    return source ? source->objects : std::vector<objc::Strong<objc_object>>();
}

objc::Strong<NSArray> NSArrayWithObjects(std::initializer_list<id> objects) {
    objc::Strong<NSArray> array = makeInstance<NSArray>(NSArray::cls());
    for (id object : objects) {
        // Raises at the first nil; the partly filled array goes away with its Strong.
        if (!object) NSExceptionRaise(NSInvalidArgumentException, "NSArrayWithObjects: nil element");
        array->objects.emplace_back(object);
    }
    return array;
}

objc::Strong<NSMutableArray> NSMutableArrayWithObjects(std::initializer_list<id> objects) {
    objc::Strong<NSMutableArray> array = makeInstance<NSMutableArray>(NSMutableArray::cls());
    for (id object : objects) {
        if (!object) NSExceptionRaise(NSInvalidArgumentException, "NSMutableArrayWithObjects: nil element");
        array->objects.emplace_back(object);
    }
    return array;
}

/*
 * Adds NSMutableArray's mutating methods to a subclass of NSArray that edits the inherited objects
 * vector of strong references. The single-object add, insert and replace methods raise
 * NSInvalidArgumentException for nil, and a bad index raises through
 * Foundation::raiseIndexBeyondBounds, both before anything changes. Each removal moves the
 * outgoing references into a local, so they are released at return, after the vector is
 * consistent.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSException.h>
#include <Foundation/instances.h>
#include <objc/class_builder.h>

#include <algorithm>
#include <string>
#include <utility>

using Foundation::autoreleased;
using Foundation::makeInstance;
using Foundation::methodName;
using Foundation::objectsEqual;

namespace {

void refuseNil(id self, SEL sel, id object) {
    if (!object) NSExceptionRaise(NSInvalidArgumentException, methodName(self, sel) + ": object cannot be nil");
}

// limit is the count for reading or replacing and count + 1 for inserting. Inserting at 3 into a
// 3-element array appends, while 4 raises; the message reports the current count either way.
void checkIndex(NSMutableArray* self, SEL sel, NSUInteger index, size_t limit) {
    if (index >= limit) Foundation::raiseIndexBeyondBounds(self, sel, index, self->objects.size());
}

// The capacity is ignored; the result is an autoreleased empty array.
NSMutableArray* arrayWithCapacity(Class cls, SEL, NSUInteger) {
    return autoreleased(makeInstance<NSMutableArray>(cls));
}

NSMutableArray* initWithCapacity(NSMutableArray* self, SEL, NSUInteger capacity) {
    // The reservation is capped, so a request for 1,000,000 reserves only 1024 and the vector
    // grows past that on demand.
    self->objects.reserve(std::min<NSUInteger>(capacity, 1024));
    return self;
}

void addObject(NSMutableArray* self, SEL sel, id object) {
    refuseNil(self, sel, object);
    self->objects.emplace_back(object);
}

void insertObjectAtIndex(NSMutableArray* self, SEL sel, id object, NSUInteger index) {
    refuseNil(self, sel, object);
    checkIndex(self, sel, index, self->objects.size() + 1);
    self->objects.emplace(self->objects.begin() + static_cast<ptrdiff_t>(index), object);
}

void removeObjectAtIndex(NSMutableArray* self, SEL sel, NSUInteger index) {
    checkIndex(self, sel, index, self->objects.size());
    // Released only after the array is consistent again: its dealloc may
    // look at this array.
    objc::Strong<objc_object> removed = std::move(self->objects[index]);
    self->objects.erase(self->objects.begin() + static_cast<ptrdiff_t>(index));
}

void removeLastObject(NSMutableArray* self, SEL) {
    // An empty array is left alone rather than raising.
    if (self->objects.empty()) return;
    objc::Strong<objc_object> removed = std::move(self->objects.back());
    self->objects.pop_back();
}

void removeObject(NSMutableArray* self, SEL, id object) {
    std::vector<objc::Strong<objc_object>> kept, removed;
    // Each element that objectsEqual matches goes to removed and the rest stay in order. The
    // matches are released only when removed dies at return, and with no match the vector is
    // untouched.
    for (const auto& item : self->objects) (objectsEqual(item, object) ? removed : kept).push_back(item);
    if (!removed.empty()) self->objects = std::move(kept);
}

void removeAllObjects(NSMutableArray* self, SEL) {
    // Moving out leaves objects unspecified, hence the clear; the old references are released when
    // removed is destroyed.
    std::vector<objc::Strong<objc_object>> removed = std::move(self->objects);
    self->objects.clear();
}

void replaceObjectAtIndex(NSMutableArray* self, SEL sel, NSUInteger index, id object) {
    refuseNil(self, sel, object);
    checkIndex(self, sel, index, self->objects.size());
    // std::exchange parks the old object in replaced, so it is released after the new one is in
    // place.
    objc::Strong<objc_object> replaced = std::exchange(self->objects[index], objc::Strong<objc_object>(object));
}

void setObjectAtIndexedSubscript(NSMutableArray* self, SEL sel, id object, NSUInteger index) {
    // Assigning at index count appends; any larger index raises in replaceObjectAtIndex's check.
    if (index == self->objects.size()) insertObjectAtIndex(self, sel, object, index);
    else replaceObjectAtIndex(self, sel, index, object);
}

void addObjectsFromArray(NSMutableArray* self, SEL, NSArray* other) {
    for (id object : NSArrayElements(other)) self->objects.emplace_back(object);
}

Class registerNSMutableArray() {
    return objc::ClassBuilder<NSMutableArray>("NSMutableArray", NSArray::cls())
        .classMethod("arrayWithCapacity:", &arrayWithCapacity)
        .method("initWithCapacity:", &initWithCapacity)
        .method("addObject:", &addObject)
        .method("insertObject:atIndex:", &insertObjectAtIndex)
        .method("removeObjectAtIndex:", &removeObjectAtIndex)
        .method("removeLastObject", &removeLastObject)
        .method("removeObject:", &removeObject)
        .method("removeAllObjects", &removeAllObjects)
        .method("replaceObjectAtIndex:withObject:", &replaceObjectAtIndex)
        .method("setObject:atIndexedSubscript:", &setObjectAtIndexedSubscript)
        .method("addObjectsFromArray:", &addObjectsFromArray)
        .registerClass();
}

}  // namespace

Class NSMutableArray::cls() {
    static const Class registered = registerNSMutableArray();
    return registered;
}

// NSArray and NSMutableArray: ordered collections that retain their
// elements. Nil elements are refused (NSInvalidArgumentException).
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <initializer_list>
#include <vector>

struct NSArray : objc_object {
    std::vector<objc::Strong<objc_object>> objects;

    static Class cls();
};

struct NSMutableArray : NSArray {
    static Class cls();
};

objc::Strong<NSArray> NSArrayWithObjects(std::initializer_list<id> objects);
objc::Strong<NSMutableArray> NSMutableArrayWithObjects(std::initializer_list<id> objects = {});

// The elements of `array` as they are now, each retained for the walk, so
// that the array may change while it is walked:
//   for (id item : NSArrayElements(array)) ...
// Empty for nil or an object that is no array.
std::vector<objc::Strong<objc_object>> NSArrayElements(id array);

// Whether `object` is an array (mutable or not).
bool NSIsArray(id object);

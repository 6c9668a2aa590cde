/*
 * Tests NSArray and NSDictionary through raw message sends. Bad indexes and nil arguments raise
 * objc::Exception, searches and equality go by isEqual:, and copies are independent of their
 * source. Dictionaries keep keys in first-insertion order. A Counted class built at runtime bumps
 * a shared counter on dealloc, so tests can see exactly when collections release what they hold,
 * and `keysOf` flattens a dictionary's key order into one string.
 */
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSObjCRuntime.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <string>

namespace {

using Arrays = FoundationTest;
using Dictionaries = FoundationTest;

// Each key is followed by a space, so three keys read as "zeta alpha mid ".
std::string keysOf(id dictionary) {
    std::string keys;
    for (id key : NSArrayElements(msg(dictionary, "allKeys"_sel))) keys += StdStringFromNSString(key) + " ";
    return keys;
}

int deallocations = 0;

// Counts the object, then forwards to the superclass dealloc so NSObject's own dealloc still runs.
void countedDealloc(id self, SEL) {
    ++deallocations;
    msgSuper<void>(objc_getClass("Counted"), self, "dealloc"_sel);
}

objc::Strong<objc_object> newCounted() {
    // The class is built and registered on the first call only; the static keeps later calls from
    // registering the name again.
    static Class counted =
        objc::ClassBuilder<>("Counted", "NSObject").method("dealloc", &countedDealloc).registerClass();
    // `new` returns a +1 reference, which is adopted rather than retained again.
    return objc::adopt(msg(counted, "new"_sel));
}

TEST_F(Arrays, IndexBeyondTheEndRaisesARangeException) {
    objc::Strong<NSArray> array = NSArrayWithObjects({"a"_ns, "b"_ns});
    EXPECT_EQ(msg(array, "objectAtIndex:"_sel, NSUInteger{1}), "b"_ns);
    try {
        msg(array, "objectAtIndex:"_sel, NSUInteger{2});
        FAIL() << "no exception";
    } catch (const objc::Exception& e) {
        // The message names the method, the bad index and the valid range: two elements give
        // bounds [0 .. 1].
        EXPECT_STREQ(e.what(), "NSRangeException: -[NSArray objectAtIndex:]: index 2 beyond bounds [0 .. 1]");
    }
    // An empty array raises on removal at index 0, but answers nil for lastObject instead of
    // raising.
    EXPECT_THROW(msg(NSMutableArrayWithObjects(), "removeObjectAtIndex:"_sel, NSUInteger{0}), objc::Exception);
    EXPECT_EQ(msg(NSMutableArrayWithObjects(), "lastObject"_sel), nil);
}

TEST_F(Arrays, SearchesUseIsEqual) {
    objc::Strong<NSArray> array = NSArrayWithObjects({"a"_ns, NSNumberWithInteger(2).get()});
    objc::Strong<NSString> a = NSStringFromStd("a");  // equal, not identical
    // The string is found only because membership goes by isEqual:.
    EXPECT_TRUE(msg<BOOL>(array, "containsObject:"_sel, a.get()));
    // The NSNumber 2.0 is equal to the integer 2, so its index is 1.
    EXPECT_EQ(msg<NSUInteger>(array, "indexOfObject:"_sel, NSNumberWithDouble(2.0).get()), 1u);
    // A miss returns NSNotFound, which equals NSIntegerMax.
    EXPECT_EQ(msg<NSUInteger>(array, "indexOfObject:"_sel, "c"_ns), static_cast<NSUInteger>(NSNotFound));
    EXPECT_EQ(NSNotFound, NSIntegerMax);
    // Arrays are equal when counts match and elements are pairwise equal; a one-element prefix is
    // not equal.
    EXPECT_TRUE(msg<BOOL>(array, "isEqual:"_sel, NSArrayWithObjects({a.get(), NSNumberWithInteger(2).get()}).get()));
    EXPECT_FALSE(msg<BOOL>(array, "isEqual:"_sel, NSArrayWithObjects({a.get()}).get()));
}

TEST_F(Arrays, MutationKeepsOrderAndRefusesNil) {
    objc::Strong<NSMutableArray> array = NSMutableArrayWithObjects({"b"_ns});
    msg<void>(array, "addObject:"_sel, "d"_ns);
    msg<void>(array, "insertObject:atIndex:"_sel, "a"_ns, NSUInteger{0});
    msg<void>(array, "insertObject:atIndex:"_sel, "c"_ns, NSUInteger{2});
    msg<void>(array, "addObjectsFromArray:"_sel, NSArrayWithObjects({"a"_ns, "e"_ns}).get());
    // Trace: [b], then adding d gives [b,d], inserting a at 0 gives [a,b,d], inserting c at 2
    // gives [a,b,c,d], and appending a,e gives the joined result.
    EXPECT_TRUE(NSStringEquals(msg(array, "componentsJoinedByString:"_sel, ","_ns), "a,b,c,d,a,e"));
    // Removing "a" leaves b,c,d,e; replacing index 0 then gives B,c,d,e, and removing index 1
    // drops c.
    msg<void>(array, "removeObject:"_sel, NSStringFromStd("a").get());  // every equal element
    msg<void>(array, "replaceObjectAtIndex:withObject:"_sel, NSUInteger{0}, "B"_ns);
    msg<void>(array, "removeObjectAtIndex:"_sel, NSUInteger{1});
    EXPECT_TRUE(NSStringEquals(msg(array, "componentsJoinedByString:"_sel, ","_ns), "B,d,e"));
    EXPECT_THROW(msg<void>(array, "addObject:"_sel, nil), objc::Exception);
    // The count is 3 here, so index 4 lies past the end.
    EXPECT_THROW(msg<void>(array, "insertObject:atIndex:"_sel, "x"_ns, NSUInteger{4}), objc::Exception);
    msg<void>(array, "removeAllObjects"_sel);
    EXPECT_EQ(msg<NSUInteger>(array, "count"_sel), 0u);
}

TEST_F(Arrays, ImmutableArraysHaveNoMutatorsAndCopyAsThemselves) {
    objc::Strong<NSArray> array = NSArrayWithObjects({"a"_ns});
    EXPECT_THROW(msg<void>(array, "addObject:"_sel, "b"_ns), objc::Exception);
    objc::Strong<objc_object> copy = objc::adopt(msg(array, "copy"_sel));
    // Copying an immutable array returns the very same object.
    EXPECT_EQ(copy.get(), array.get());

    objc::Strong<objc_object> mutableCopy = objc::adopt(msg(array, "mutableCopy"_sel));
    msg<void>(mutableCopy, "addObject:"_sel, "b"_ns);
    // This copy freezes two elements: the add after it doesn't reach frozen, and the add before it
    // never reached array.
    objc::Strong<objc_object> frozen = objc::adopt(msg(mutableCopy, "copy"_sel));
    msg<void>(mutableCopy, "addObject:"_sel, "c"_ns);
    EXPECT_EQ(msg<NSUInteger>(array, "count"_sel), 1u);
    EXPECT_EQ(msg<NSUInteger>(frozen, "count"_sel), 2u);
    // The frozen copy is truly immutable, not merely a snapshot.
    EXPECT_FALSE(msg<BOOL>(frozen, "respondsToSelector:"_sel, "addObject:"_sel));
}

TEST_F(Arrays, WalkingASnapshotSurvivesMutation) {
    objc::Strong<NSMutableArray> array = NSMutableArrayWithObjects({newCounted().get(), newCounted().get()});
    int visited = 0;
    // The walk goes over a snapshot, so removing the current item from array neither skips the
    // next item nor frees it mid-loop.
    for (id item : NSArrayElements(array)) {
        msg<void>(array, "removeObject:"_sel, item);
        EXPECT_NE(object_getClass(item), nullptr);  // still alive: the walk holds it
        ++visited;
    }
    EXPECT_EQ(visited, 2);
    // Once the loop's snapshot is gone and the array is empty, both Counted objects have been
    // deallocated.
    EXPECT_EQ(deallocations, 2);
    // nil and a non-array both walk as empty rather than raising.
    EXPECT_TRUE(NSArrayElements(nil).empty());
    EXPECT_TRUE(NSArrayElements("not an array"_ns).empty());
}

TEST_F(Dictionaries, KeysMatchByEqualityAndKeepTheirFirstPosition) {
    objc::Strong<NSMutableDictionary> dictionary = NSMutableDictionaryWithEntries();
    for (const char* key : {"zeta", "alpha", "mid"})
        msg<void>(dictionary, "setObject:forKey:"_sel, "x"_ns, NSStringFromStd(key).get());
    // Setting "alpha" again with an equal but distinct key replaces its value and leaves alpha in
    // its first slot.
    msg<void>(dictionary, "setObject:forKey:"_sel, NSNumberWithInteger(1).get(), NSStringFromStd("alpha").get());
    EXPECT_EQ(keysOf(dictionary), "zeta alpha mid ");
    EXPECT_EQ(msg<NSUInteger>(dictionary, "count"_sel), 3u);
    EXPECT_TRUE(
        msg<BOOL>(msg(dictionary, "objectForKey:"_sel, "alpha"_ns), "isEqual:"_sel, NSNumberWithInteger(1).get()));

    msg<void>(dictionary, "removeObjectForKey:"_sel, "zeta"_ns);
    // Removing zeta and then adding it again moves it to the end.
    msg<void>(dictionary, "setObject:forKey:"_sel, "y"_ns, "zeta"_ns);
    EXPECT_EQ(keysOf(dictionary), "alpha mid zeta ");
    EXPECT_EQ(msg(dictionary, "objectForKey:"_sel, "missing"_ns), nil);
    // A nil key looks up as nil rather than raising.
    EXPECT_EQ(msg(dictionary, "objectForKey:"_sel, nil), nil);

    std::string walked;
    for (const auto& [key, value] : NSDictionaryEntries(dictionary))
        walked += StdStringFromNSString(key) + "=" + StdStringFromNSString(msg(value, "description"_sel)) + " ";
    // Entries walk in the same key order, each value shown by its description.
    EXPECT_EQ(walked, "alpha=1 mid=x zeta=y ");
}

TEST_F(Dictionaries, NilKeysAndValuesAreRefused) {
    objc::Strong<NSMutableDictionary> dictionary = NSMutableDictionaryWithEntries({{"a"_ns, "b"_ns}});
    EXPECT_THROW(msg<void>(dictionary, "setObject:forKey:"_sel, nil, "k"_ns), objc::Exception);
    EXPECT_THROW(msg<void>(dictionary, "setObject:forKey:"_sel, "v"_ns, nil), objc::Exception);
    msg<void>(dictionary, "setObject:forKeyedSubscript:"_sel, nil, "a"_ns);  // removes
    EXPECT_EQ(msg<NSUInteger>(dictionary, "count"_sel), 0u);
    // A nil value in the initializer list raises as well.
    EXPECT_THROW(NSDictionaryWithEntries({{"a"_ns, nil}}), objc::Exception);
    // An immutable dictionary does not respond to setObject:forKey: at all.
    EXPECT_FALSE(msg<BOOL>(NSDictionaryWithEntries({}), "respondsToSelector:"_sel, "setObject:forKey:"_sel));
}

TEST_F(Dictionaries, EqualityIgnoresOrderAndComparesValues) {
    objc::Strong<NSDictionary> a = NSDictionaryWithEntries({{"x"_ns, NSNumberWithInteger(1).get()}, {"y"_ns, "2"_ns}});
    objc::Strong<NSDictionary> b = NSDictionaryWithEntries({{"y"_ns, "2"_ns}, {"x"_ns, NSNumberWithDouble(1).get()}});
    objc::Strong<NSDictionary> c = NSDictionaryWithEntries({{"y"_ns, "2"_ns}, {"x"_ns, "1"_ns}});
    // Order is ignored and integer 1 equals double 1, so a equals b; c's string "1" does not equal
    // the number 1.
    EXPECT_TRUE(msg<BOOL>(a, "isEqual:"_sel, b.get()));
    EXPECT_FALSE(msg<BOOL>(a, "isEqual:"_sel, c.get()));

    objc::Strong<objc_object> merged = objc::adopt(msg(a, "mutableCopy"_sel));
    msg<void>(merged, "addEntriesFromDictionary:"_sel,
              NSDictionaryWithEntries({{"z"_ns, "3"_ns}, {"x"_ns, "one"_ns}}).get());
    // The merge keeps x in place with the new value "one", appends z, and leaves a untouched
    // because merged is a separate mutable copy.
    EXPECT_EQ(keysOf(merged), "x y z ");
    EXPECT_TRUE(NSStringEquals(msg(merged, "objectForKey:"_sel, "x"_ns), "one"));
    EXPECT_EQ(msg<NSUInteger>(a, "count"_sel), 2u);
}

TEST_F(Dictionaries, ReleaseWhatTheyHoldWhenEntriesGo) {
    {
        objc::Strong<NSMutableDictionary> dictionary = NSMutableDictionaryWithEntries();
        msg<void>(dictionary, "setObject:forKey:"_sel, newCounted().get(), "a"_ns);
        msg<void>(dictionary, "setObject:forKey:"_sel, newCounted().get(), "b"_ns);
        msg<void>(dictionary, "setObject:forKey:"_sel, newCounted().get(), "a"_ns);  // replaces the first
        // Replacing the value under key "a" releases the first object, the only dealloc so far.
        EXPECT_EQ(deallocations, 1);
        msg<void>(dictionary, "removeObjectForKey:"_sel, "b"_ns);
        EXPECT_EQ(deallocations, 2);
    }
    // Leaving the scope releases the dictionary, and with it the last value it held.
    EXPECT_EQ(deallocations, 3);
}

}  // namespace

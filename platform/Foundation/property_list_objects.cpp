/*
 * Turns one node of a PropertyListTree into the Foundation object it stands for. Strings and data
 * are decoded from the node's span of the tree's bytes by decodeString and decodeData, according
 * to the spelling the reader recorded. Integers, reals, booleans, dates and UIDs come from values
 * already stored in the entry. Arrays and dictionaries recurse over the node's children. A
 * dictionary's children come as alternating key and value nodes.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_objects.h>
#include <Foundation/property_list_readers.h>

namespace Foundation {

namespace {

objc::Strong<objc_object> integerObject(const detail::PropertyListEntry& entry) {
    // The integer field is signed, so an unsigned value is cast back. For example, a stored -1
    // marked unsigned becomes 18446744073709551615.
    if (entry.isUnsigned) return NSNumberWithUnsignedInteger(static_cast<uint64_t>(entry.integer));
    return NSNumberWithInteger(entry.integer);
}

}  // namespace

objc::Strong<objc_object> objectFromPropertyListNode(PropertyListNode node, bool mutableContainers) {
    const detail::PropertyListEntry& entry = node.entry();
    // The element's spelling as it lies in the buffer; only the string and data cases read it.
    std::string_view spelled = node.tree().bytes().substr(entry.begin, entry.end - entry.begin);
    switch (entry.type) {
    case PropertyListType::string: return NSStringFromStd(decodeString(spelled, entry.spelling));
    case PropertyListType::integer: return integerObject(entry);
    case PropertyListType::real: return NSNumberWithDouble(entry.real);
    case PropertyListType::boolean: return NSNumberWithBool(entry.integer != 0);
    case PropertyListType::date: return NSDateWithTimeIntervalSinceReferenceDate(entry.real);
    case PropertyListType::data: return NSDataFromBytes(decodeData(spelled, entry.spelling));
    case PropertyListType::uid: return NSKeyedArchiverUIDWithValue(entry.uid);
    case PropertyListType::array: {
        objc::Strong<NSArray> array = makeInstance<NSArray>(mutableContainers ? NSMutableArray::cls() : NSArray::cls());
        // The count recorded by the reader sizes the storage up front. The loop still adds one
        // object per child.
        array->objects.reserve(entry.count);
        for (PropertyListNode item : node.children())
            array->objects.push_back(objectFromPropertyListNode(item, mutableContainers));
        return array;
    }
    case PropertyListType::dictionary: {
        objc::Strong<NSDictionary> dictionary =
            makeInstance<NSDictionary>(mutableContainers ? NSMutableDictionary::cls() : NSDictionary::cls());
        dictionary->entries.reserve(entry.count);
        objc::Strong<objc_object> key;
        for (PropertyListNode child : node.children()) {
            // An empty key means the next child is a key; a filled one means the child is that
            // key's value. Keys are always built with immutable containers.
            if (!key) {
                key = objectFromPropertyListNode(child, false);
                continue;
            }
            dictionary->set(key, objectFromPropertyListNode(child, mutableContainers));
            key = nil;
        }
        return dictionary;
    }
    }
    // Reached only for a type that none of the cases above handles.
    return nil;
}

}  // namespace Foundation

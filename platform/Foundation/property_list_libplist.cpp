#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_libplist.h>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace Foundation {

namespace {

constexpr int maximumDepth = 512;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T>
using MallocHandle = std::unique_ptr<T, MallocFree>;

objc::Strong<objc_object> toObject(plist_t node, bool mutableContainers, int depth);

objc::Strong<objc_object> toArray(plist_t node, bool mutableContainers, int depth) {
    objc::Strong<NSArray> array = makeInstance<NSArray>(mutableContainers ? NSMutableArray::cls() : NSArray::cls());
    plist_array_iter rawIterator = nullptr;
    plist_array_new_iter(node, &rawIterator);
    MallocHandle<void> iterator(rawIterator);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(node, iterator.get(), &item);
        if (!item) break;
        // Items that are no property-list objects of ours (dates) are left out.
        if (objc::Strong<objc_object> object = toObject(item, mutableContainers, depth + 1))
            array->objects.push_back(std::move(object));
    }
    return array;
}

objc::Strong<objc_object> toDictionary(plist_t node, bool mutableContainers, int depth) {
    objc::Strong<NSDictionary> dictionary =
        makeInstance<NSDictionary>(mutableContainers ? NSMutableDictionary::cls() : NSDictionary::cls());
    plist_dict_iter rawIterator = nullptr;
    plist_dict_new_iter(node, &rawIterator);
    MallocHandle<void> iterator(rawIterator);
    for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator.get(), &rawKey, &item);
        MallocHandle<char> key(rawKey);
        if (!item) break;
        if (objc::Strong<objc_object> object = toObject(item, mutableContainers, depth + 1))
            dictionary->set(NSStringFromStd(key ? key.get() : ""), object);
    }
    return dictionary;
}

objc::Strong<objc_object> toObject(plist_t node, bool mutableContainers, int depth) {
    if (depth > maximumDepth) return nil;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return NSNumberWithBool(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return NSNumberWithInteger(static_cast<long long>(value));  // negative integers are stored as their two's complement
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return NSNumberWithDouble(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return NSStringFromStd(text ? std::string_view(text, length) : std::string_view());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return NSDataFromBytes(bytes ? std::string_view(bytes, length) : std::string_view());
    }
    case PLIST_ARRAY:
        return toArray(node, mutableContainers, depth);
    case PLIST_DICT:
        return toDictionary(node, mutableContainers, depth);
    default:
        return nil;
    }
}

PlistHandle toPlist(id object, int depth) {
    if (!object || depth > maximumDepth) return nullptr;
    if (NSIsString(object)) return PlistHandle(plist_new_string(StdStringFromNSString(object).c_str()));
    if (std::optional<NSNumberKind> kind = NSNumberKindOf(object)) {
        auto* number = static_cast<NSNumber*>(object);
        switch (*kind) {
        case NSNumberKind::Boolean: return PlistHandle(plist_new_bool(number->integer != 0));
        case NSNumberKind::Integer: return PlistHandle(plist_new_uint(static_cast<uint64_t>(number->integer)));
        case NSNumberKind::Real: return PlistHandle(plist_new_real(number->real));
        }
    }
    if (NSIsData(object)) {
        std::string_view bytes = NSDataBytes(object);
        return PlistHandle(plist_new_data(bytes.data(), bytes.size()));
    }
    if (NSIsArray(object)) {
        PlistHandle array(plist_new_array());
        for (id item : NSArrayElements(object)) {
            PlistHandle element = toPlist(item, depth + 1);
            if (!element) return nullptr;
            plist_array_append_item(array.get(), element.release());
        }
        return array;
    }
    if (NSIsDictionary(object)) {
        PlistHandle dictionary(plist_new_dict());
        for (const auto& [key, value] : NSDictionaryEntries(object)) {
            PlistHandle element = toPlist(value, depth + 1);
            if (!NSIsString(key) || !element) return nullptr;
            plist_dict_set_item(dictionary.get(), StdStringFromNSString(key).c_str(), element.release());
        }
        return dictionary;
    }
    return nullptr;
}

}  // namespace

void* parseLibplistTree(std::string_view bytes, bool binary) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
    plist_t raw = nullptr;
    auto length = static_cast<uint32_t>(bytes.size());
    if (binary) plist_from_bin(bytes.data(), length, &raw);
    else plist_from_xml(bytes.data(), length, &raw);
    return raw;
}

objc::Strong<objc_object> objectFromLibplistNode(void* node, bool mutableContainers) {
    return node ? toObject(node, mutableContainers, 0) : nil;
}

objc::Strong<objc_object> parseLibplist(std::string_view bytes, bool binary, bool mutableContainers) {
    PlistHandle root(parseLibplistTree(bytes, binary));
    return root ? toObject(root.get(), mutableContainers, 0) : nil;
}

std::optional<std::string> serializeLibplist(id object, bool binary) {
    PlistHandle root = toPlist(object, 0);
    if (!root) return std::nullopt;
    // libplist writes only into an output pointer that is null on entry.
    char* raw = nullptr;
    uint32_t length = 0;
    if (binary) plist_to_bin(root.get(), &raw, &length);
    else plist_to_xml(root.get(), &raw, &length);
    if (!raw) return std::nullopt;
    std::string bytes(raw, length);
    if (binary) plist_to_bin_free(raw);
    else plist_to_xml_free(raw);
    return bytes;
}

}  // namespace Foundation

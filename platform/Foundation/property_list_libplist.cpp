/*
 * Bridges Foundation objects and libplist node trees in both directions. Reading parses XML into a
 * plist_t tree, and toObject walks it, building arrays and dictionaries, mutable when asked.
 * Writing goes through toPlist, then has libplist write XML or binary bytes. In both walks, any
 * member that cannot be converted fails the whole result, and nested containers count against
 * propertyListMaximumNesting. Values that libplist exposes or accepts only in part are routed
 * through XML text or, for strings holding U+0000, a hand-built binary list.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_libplist.h>
#include <Foundation/property_list_nesting.h>
#include <Foundation/property_list_xml.h>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace Foundation {

namespace {

// Owns a node tree; release() hands it over when it is added to a container.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

// Used for the XML text, dictionary keys and iterators that libplist returns.
struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T>
using MallocHandle = std::unique_ptr<T, MallocFree>;

// libplist 2.2 hands some values out only in a narrower form than it holds
// them (dates as 32-bit seconds, integers without their sign) and takes
// some only as C strings. Those few values go through XML text instead,
// which libplist reads and writes in full.
std::string xmlTextOf(plist_t node) {
    char* raw = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &raw, &length);
    MallocHandle<char> text(raw);
    // Empty when libplist produced no text.
    return raw ? std::string(raw, length) : std::string();
}

// The content of the first <name> element, as a view into `xml`, empty if either tag is missing.
// Callers use it within the expression that made the text, while that temporary string still
// lives.
std::string_view elementText(std::string_view xml, std::string_view name) {
    std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
    size_t start = xml.find(open);
    if (start == std::string_view::npos) return {};
    start += open.size();
    size_t end = xml.find(close, start);
    return end == std::string_view::npos ? std::string_view() : xml.substr(start, end - start);
}

PlistHandle fromXMLElement(const std::string& element) {
    // libplist needs a whole document, so the single element is wrapped in a plist element; the
    // handle is empty if parsing produced no node.
    std::string xml = "<plist version=\"1.0\">" + element + "</plist>";
    plist_t raw = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &raw);
    return PlistHandle(raw);
}

// Declared first because arrays and dictionaries convert their members through it.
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
        objc::Strong<objc_object> object = toObject(item, mutableContainers, depth);
        // One member that fails to convert fails the whole array.
        if (!object) return nil;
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
        // Keys holding U+0000, on which libplist asserts here, never get
        // this far (xmlPropertyListIsSafeToParse).
        plist_dict_next_item(node, iterator.get(), &rawKey, &item);
        // Owned before the end check, so any key returned with the final step is freed too.
        MallocHandle<char> key(rawKey);
        if (!item) break;
        objc::Strong<objc_object> object = toObject(item, mutableContainers, depth);
        if (!object) return nil;
        // A missing key becomes the empty string.
        dictionary->set(NSStringFromStd(key ? key.get() : ""), object);
    }
    // A dictionary that xmlSpelledUID turns into a UID object is returned as that object instead.
    if (objc::Strong<objc_object> uid = xmlSpelledUID(dictionary)) return uid;
    return dictionary;
}

objc::Strong<objc_object> toInteger(plist_t node) {
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    // Values up to the signed maximum are plain integers. Above it, libplist holds −1 as
    // 0xFFFFFFFFFFFFFFFF, whose text begins with a minus sign, so it is cast back to −1;
    // 9223372036854775808 has no sign and stays unsigned.
    if (value <= static_cast<uint64_t>(std::numeric_limits<long long>::max())) return NSNumberWithInteger(static_cast<long long>(value));
    // Above the signed range libplist holds both negative and large
    // unsigned integers; only its text tells them apart.
    if (elementText(xmlTextOf(node), "integer").starts_with('-')) return NSNumberWithInteger(static_cast<long long>(value));
    return NSNumberWithUnsignedInteger(value);
}

objc::Strong<objc_object> toDate(plist_t node) {
    // A date that could not be written again is refused.
    std::optional<double> seconds = propertyListDateFromText(elementText(xmlTextOf(node), "date"));
    return seconds ? objc::Strong<objc_object>(NSDateWithTimeIntervalSinceReferenceDate(*seconds)) : nil;
}

objc::Strong<objc_object> toObject(plist_t node, bool mutableContainers, int depth) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return NSNumberWithBool(value != 0);
    }
    case PLIST_UINT: return toInteger(node);
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return NSNumberWithDouble(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return NSStringFromStd(text ? std::string_view(text, length) : std::string_view());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return NSDataFromBytes(bytes ? std::string_view(bytes, length) : std::string_view());
    }
    case PLIST_DATE: return toDate(node);
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return NSKeyedArchiverUIDWithValue(value);
    }
    case PLIST_ARRAY:
        // `depth` counts the containers already entered; one more container at the limit fails the
        // read.
        return depth < propertyListMaximumNesting ? toArray(node, mutableContainers, depth + 1) : nil;
    case PLIST_DICT:
        return depth < propertyListMaximumNesting ? toDictionary(node, mutableContainers, depth + 1) : nil;
    // Node types without a case here fail the read.
    default:
        return nil;
    }
}

PlistHandle toPlist(id object, int depth);

// Writes the low `size` bytes of `value`, most significant first: 0x0102 with size 2 gives 01 02.
void appendBigEndian(std::string& out, uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
}

// UTF-16 big-endian; a byte that starts no valid UTF-8 sequence stands
// for U+FFFD.
std::string utf16BigEndian(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the number of continuation bytes; a byte that cannot lead
        // gives −1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        char32_t code = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        // All continuation bytes must lie inside the input.
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF) {
            code = 0xFFFD;
            extra = 0;
        }
        // After a bad sequence only its first byte is consumed, so the next byte is read again as
        // a possible lead.
        i += static_cast<size_t>(extra) + 1;
        if (code >= 0x10000) {
            // Code points above U+FFFF become surrogate pairs: U+1F600 is written D83D DE00.
            appendBigEndian(out, 0xD800 + ((code - 0x10000) >> 10), 2);
            appendBigEndian(out, 0xDC00 + ((code - 0x10000) & 0x3FF), 2);
        } else {
            appendBigEndian(out, code, 2);
        }
    }
    return out;
}

// What libplist is given as text must be well-formed UTF-8: its writers
// decode malformed bytes into other characters, U+0000 among them, and the
// file would not read again. Each malformed byte stands for U+FFFD.
std::string wellFormed(const std::string& text) {
    return isWellFormedUTF8(text) ? text : replacingMalformedUTF8(text);
}

// libplist takes strings only as C strings, and its XML reader zeroes what
// follows a U+0000; its binary reader keeps UTF-16 text whole. A string
// holding U+0000 is made from a one-object binary property list.
PlistHandle stringNode(const std::string& given) {
    std::string text = wellFormed(given);
    // Text free of U+0000 goes in directly as a C string.
    if (text.find('\0') == std::string::npos) return PlistHandle(plist_new_string(text.c_str()));
    std::string units = utf16BigEndian(text);
    std::string bytes = "bplist00\x6F\x13";
    // The unit count follows as an 8-byte big-endian integer. For example, "a", U+0000, "b" gives
    // 3 units, 6 bytes.
    appendBigEndian(bytes, units.size() / 2, 8);
    bytes += units;
    // The offset table starts after the units. Its one entry is 8, where the string object follows
    // the 8-byte header.
    uint64_t table = bytes.size();
    appendBigEndian(bytes, 8, 8);               // the string's offset
    bytes += std::string(6, '\0');
    bytes += "\x08\x01";                        // offset size, reference size
    appendBigEndian(bytes, 1, 8);               // objects
    appendBigEndian(bytes, 0, 8);               // top object
    appendBigEndian(bytes, table, 8);
    // plist_from_bin takes a 32-bit length, so a longer list is refused.
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
    plist_t raw = nullptr;
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    return PlistHandle(raw);
}

PlistHandle numberNode(NSNumber* number) {
    switch (number->kind) {
    case NSNumberKind::Boolean: return PlistHandle(plist_new_bool(number->integer != 0));
    // libplist keeps negative integers as their two's complement.
    case NSNumberKind::Integer: return PlistHandle(plist_new_uint(static_cast<uint64_t>(number->integer)));
    case NSNumberKind::Unsigned:
        // Unsigned values go through decimal XML text, so libplist reads them from their digits;
        // toInteger tells them from negatives by that text again.
        return fromXMLElement("<integer>" + std::to_string(static_cast<uint64_t>(number->integer)) + "</integer>");
    case NSNumberKind::Real: return PlistHandle(plist_new_real(number->real));
    }
    // A kind not handled above converts to nothing.
    return nullptr;
}

PlistHandle dateNode(double sinceReferenceDate) {
    std::optional<std::string> text = propertyListDateText(sinceReferenceDate);
    // Dates that propertyListDateText cannot spell, such as fractional seconds or years outside 1
    // to 9999, are refused before any node is made.
    if (!text) return nullptr;
    double seconds = std::floor(sinceReferenceDate);
    // plist_new_date takes 32-bit seconds, about 68 years either side of 2001. A date in 2100 lies
    // past that range and goes through its text instead.
    if (seconds >= std::numeric_limits<int32_t>::min() && seconds <= std::numeric_limits<int32_t>::max()) {
        auto microseconds = static_cast<int32_t>(std::min(999999.0, std::round((sinceReferenceDate - seconds) * 1e6)));
        return PlistHandle(plist_new_date(static_cast<int32_t>(seconds), microseconds));
    }
    return fromXMLElement("<date>" + *text + "</date>");
}

PlistHandle toPlist(id object, int depth) {
    // nil converts to nothing, which fails any container holding it.
    if (!object) return nullptr;
    if (NSIsString(object)) return stringNode(static_cast<NSString*>(object)->utf8);
    if (NSNumberKindOf(object)) return numberNode(static_cast<NSNumber*>(object));
    if (NSIsData(object)) {
        std::string_view bytes = NSDataBytes(object);
        return PlistHandle(plist_new_data(bytes.data(), bytes.size()));
    }
    if (NSIsDate(object)) return dateNode(NSDateTimeIntervalSinceReferenceDate(object));
    if (NSIsKeyedArchiverUID(object)) return PlistHandle(plist_new_uid(NSKeyedArchiverUIDValue(object)));
    // Scalars are accepted at any depth; only a container at the limit is refused.
    if (depth >= propertyListMaximumNesting) return nullptr;
    if (NSIsArray(object)) {
        PlistHandle array(plist_new_array());
        for (id item : NSArrayElements(object)) {
            PlistHandle element = toPlist(item, depth + 1);
            if (!element) return nullptr;
            // release() gives ownership of the member to the array.
            plist_array_append_item(array.get(), element.release());
        }
        return array;
    }
    if (NSIsDictionary(object)) {
        PlistHandle dictionary(plist_new_dict());
        for (const auto& [key, value] : NSDictionaryEntries(object)) {
            // libplist keys are C strings, so a key that is not a string, or one that still holds
            // U+0000 after repair, fails the whole dictionary.
            if (!NSIsString(key)) return nullptr;
            std::string text = wellFormed(static_cast<NSString*>(key.get())->utf8);
            if (text.find('\0') != std::string::npos) return nullptr;
            PlistHandle element = toPlist(value, depth + 1);
            if (!element) return nullptr;
            plist_dict_set_item(dictionary.get(), text.c_str(), element.release());
        }
        return dictionary;
    }
    return nullptr;
}

}  // namespace

void* parseLibplistXMLTree(std::string_view utf8) {
    // libplist takes a 32-bit length, and input that xmlPropertyListIsSafeToParse rejects never
    // reaches the parser. The caller owns the tree returned.
    if (utf8.size() > std::numeric_limits<uint32_t>::max() || !xmlPropertyListIsSafeToParse(utf8)) return nullptr;
    plist_t raw = nullptr;
    plist_from_xml(utf8.data(), static_cast<uint32_t>(utf8.size()), &raw);
    return raw;
}

void* libplistTreeOf(id object) {
    // The caller takes ownership of the tree, which is null when the object cannot be converted.
    return toPlist(object, 0).release();
}

objc::Strong<objc_object> objectFromLibplistNode(void* node, bool mutableContainers) {
    return node ? toObject(node, mutableContainers, 0) : nil;
}

objc::Strong<objc_object> parseLibplistXML(std::string_view utf8, bool mutableContainers) {
    // The tree is freed when the handle goes out of scope, after the objects have been built from
    // it.
    PlistHandle root(parseLibplistXMLTree(utf8));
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
    // Nothing is returned when libplist produced no output.
    if (!raw) return std::nullopt;
    std::string bytes(raw, length);
    // Each buffer is freed by the call that matches the writer that made it.
    if (binary) plist_to_bin_free(raw);
    else plist_to_xml_free(raw);
    return bytes;
}

}  // namespace Foundation

/*
 * Parses a binary property list into Foundation objects. `read` checks the header and trailer,
 * then `object` looks up each object through the offset table and dispatches on the marker's high
 * four bits to a helper for that kind. The array and dictionary helpers call back into `object`
 * for each item. Every range check is against `tableStart_`, so object bytes must lie between the
 * header and the offset table. Any bad offset, marker, size, reference, nesting or budget overrun
 * makes the whole result nil rather than a partial tree. `mutableContainers` only chooses between
 * the mutable and immutable array and dictionary classes.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_binary.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_nesting.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace Foundation {

namespace {

// The trailer's fields are the same as in property_list_binary_format.h; the header is the eight
// bytes "bplist00".
constexpr size_t trailerSize = 32;
constexpr size_t headerSize = 8;

class BinaryReader {
public:
    BinaryReader(std::string_view bytes, bool mutableContainers)
        : bytes_(bytes), mutableContainers_(mutableContainers) {}

    objc::Strong<objc_object> read() {
        // The smallest file accepted is 42 bytes: the header, one object byte, one offset-table
        // byte and the trailer.
        if (!bytes_.starts_with("bplist00") || bytes_.size() < headerSize + 2 + trailerSize) return nil;
        size_t trailer = bytes_.size() - trailerSize;
        // Trailer bytes 6 and 7 give the widths of an offset and of a reference. These reads
        // cannot fail because the trailer lies inside the bytes.
        offsetSize_ = static_cast<uint8_t>(bytes_[trailer + 6]);
        referenceSize_ = static_cast<uint8_t>(bytes_[trailer + 7]);
        uint64_t top = 0, tableStart = 0;
        readUnsigned(trailer + 8, 8, objectCount_);
        readUnsigned(trailer + 16, 8, top);
        readUnsigned(trailer + 24, 8, tableStart);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return nil;
        // The root must be a real object, and the offset table must start after the header and
        // before the trailer.
        if (objectCount_ == 0 || top >= objectCount_ || tableStart < headerSize || tableStart >= trailer) return nil;
        // The offset table must fit between its start and the trailer. The division avoids
        // overflow: 100 bytes with two-byte offsets allow at most 50 objects.
        if (objectCount_ > (trailer - tableStart) / offsetSize_) return nil;
        tableStart_ = static_cast<size_t>(tableStart);
        // Objects may be referred to more than once; a file whose
        // references would make far more objects than it has bytes is
        // refused rather than expanded.
        budget_ = bytes_.size() * 2 + 1024;
        // Reading starts at the root object, at depth 0.
        return object(top, 0);
    }

private:
    // Big-endian, inside the objects (before the offset table) or the trailer.
    bool readUnsigned(size_t at, size_t size, uint64_t& value) const {
        value = 0;
        // The check is written as a subtraction so that `at + size` cannot overflow. On failure,
        // `value` stays 0.
        if (at > bytes_.size() || size > bytes_.size() - at) return false;
        // Bytes are read most significant first, so 0x01 0x02 gives 258.
        for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
        return true;
    }

    // The bytes [at, at + size) of the object area, if they lie inside it.
    bool inObjects(size_t at, uint64_t size) const { return at <= tableStart_ && size <= tableStart_ - at; }

    // The count of a marker's low nibble, or of the integer after it.
    bool count(uint8_t info, size_t& at, uint64_t& value) const {
        // A low nibble below 0xF is the count itself. 0xF means an integer object of 1, 2, 4 or 8
        // bytes follows, and `at` is moved past it. For example, 0x11 0x01 0x00 gives 256 and
        // moves `at` on by 3.
        if (info != 0x0F) {
            value = info;
            return true;
        }
        if (!inObjects(at, 1)) return false;
        auto marker = static_cast<uint8_t>(bytes_[at]);
        if (marker >> 4 != 0x1 || (marker & 0x0F) > 3) return false;
        size_t size = size_t{1} << (marker & 0x0F);
        if (!inObjects(at + 1, size)) return false;
        readUnsigned(at + 1, size, value);
        at += 1 + size;
        return true;
    }

    objc::Strong<objc_object> object(uint64_t index, int depth) {
        uint64_t offset = 0;
        // Each visit costs one unit of budget, including each repeat visit to a shared object. An
        // exhausted budget fails the whole parse.
        if (index >= objectCount_ || budget_ == 0) return nil;
        --budget_;
        // This entry always lies inside the table, because `index` is below `objectCount_` and the
        // table size was checked in `read`.
        readUnsigned(tableStart_ + static_cast<size_t>(index) * offsetSize_, offsetSize_, offset);
        if (offset < headerSize || !inObjects(static_cast<size_t>(offset), 1)) return nil;
        auto at = static_cast<size_t>(offset);
        auto marker = static_cast<uint8_t>(bytes_[at++]);
        uint8_t info = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            // Marker 0x08 is false and 0x09 is true. Any other scalar, such as null or fill, gives
            // nil.
            if (info == 0x8 || info == 0x9) return NSNumberWithBool(info == 0x9);
            return nil;
        case 0x1: return integer(at, info);
        case 0x2: return real(at, info);
        case 0x3:
            // Only dates that XML can spell are read, so that every file
            // read can be written again.
            if (info != 0x3 || !inObjects(at, 8) || !propertyListDateText(doubleAt(at))) return nil;
            return NSDateWithTimeIntervalSinceReferenceDate(doubleAt(at));
        case 0x4:
        case 0x5:
        case 0x6: {
            uint64_t length = 0;
            if (!count(info, at, length)) return nil;
            if (marker >> 4 == 0x6) {
                // A UTF-16 length counts two-byte units. The bound keeps `length * 2` from
                // overflowing before the range check.
                if (length > tableStart_ / 2 || !inObjects(at, length * 2)) return nil;
                return NSStringFromStd(decodeUTF16(bytes_.substr(at, length * 2), true));
            }
            if (!inObjects(at, length)) return nil;
            std::string_view content = bytes_.substr(at, length);
            // Kind 0x4 is raw data; kind 0x5 is a one-byte string.
            return marker >> 4 == 0x4 ? objc::Strong<objc_object>(NSDataFromBytes(content)) : NSStringFromStd(latin1(content));
        }
        case 0x8: {
            uint64_t high = 0, low = 0;
            // A UID takes info + 1 bytes, from 1 to 16. Above eight bytes, every leading byte must
            // be zero, or the result is nil.
            size_t size = info + 1u;
            if (!inObjects(at, size)) return nil;
            if (size > 8) readUnsigned(at, size - 8, high);
            readUnsigned(at + (size > 8 ? size - 8 : 0), size > 8 ? 8 : size, low);
            return high ? nil : objc::Strong<objc_object>(NSKeyedArchiverUIDWithValue(low));
        }
        // Containers get depth + 1; `array` and `dictionary` check it against the nesting limit.
        case 0xA: return array(at, info, depth + 1);
        case 0xD: return dictionary(at, info, depth + 1);
        default: return nil;
        }
    }

    double doubleAt(size_t at) const {
        uint64_t bits = 0;
        readUnsigned(at, 8, bits);
        return std::bit_cast<double>(bits);
    }

    objc::Strong<objc_object> integer(size_t at, uint8_t info) const {
        // An info of 0 to 4 selects 1, 2, 4, 8 or 16 bytes; wider integers are refused.
        if (info > 4) return nil;
        size_t size = size_t{1} << info;
        if (!inObjects(at, size)) return nil;
        uint64_t value = 0;
        if (size <= 8) {
            readUnsigned(at, size, value);
            // Up to four bytes are unsigned; eight are signed.
            return NSNumberWithInteger(static_cast<long long>(value));
        }
        uint64_t high = 0;
        readUnsigned(at, 8, high);
        readUnsigned(at + 8, 8, value);
        // In a 16-byte integer, a zero high half means an unsigned value of up to 2^64 - 1. An
        // all-ones high half with the low half's top bit set is a sign-extended negative. Anything
        // else does not fit in 64 bits.
        if (high == 0) return NSNumberWithUnsignedInteger(value);
        if (high == std::numeric_limits<uint64_t>::max() && value >> 63) return NSNumberWithInteger(static_cast<long long>(value));
        return nil;
    }

    objc::Strong<objc_object> real(size_t at, uint8_t info) const {
        // Info 3 is an eight-byte double. Info 2 is a four-byte float widened to double. Other
        // sizes give nil.
        if (info == 3 && inObjects(at, 8)) return NSNumberWithDouble(doubleAt(at));
        if (info != 2 || !inObjects(at, 4)) return nil;
        uint64_t bits = 0;
        readUnsigned(at, 4, bits);
        return NSNumberWithDouble(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    }

    // The one-byte strings hold ASCII; a byte above it is taken as Latin-1
    // so that the text stays valid UTF-8.
    static std::string latin1(std::string_view bytes) {
        std::string text;
        text.reserve(bytes.size());
        // Each byte is appended as the code point of the same value, so 0xE9 becomes the two UTF-8
        // bytes for U+00E9.
        for (char c : bytes) appendUTF8(text, static_cast<unsigned char>(c));
        return text;
    }

    // `count` references of the reference size starting at `at`.
    bool references(size_t at, uint64_t items, uint64_t& first) const {
        // Bounding `items` by `tableStart_ / referenceSize_` keeps `items * referenceSize_` from
        // overflowing.
        if (items > tableStart_ / referenceSize_ || !inObjects(at, items * referenceSize_)) return false;
        first = at;
        return true;
    }

    uint64_t referenceAt(uint64_t start, uint64_t i) const {
        uint64_t value = 0;
        // This read cannot fail, because `references` has already checked the whole run.
        readUnsigned(static_cast<size_t>(start + i * referenceSize_), referenceSize_, value);
        return value;
    }

    objc::Strong<objc_object> array(size_t at, uint8_t info, int depth) {
        uint64_t items = 0, start = 0;
        // Nesting is counted only in containers, so scalar leaves never hit the limit.
        if (depth > propertyListMaximumNesting || !count(info, at, items) || !references(at, items, start)) return nil;
        objc::Strong<NSArray> array = makeInstance<NSArray>(mutableContainers_ ? NSMutableArray::cls() : NSArray::cls());
        array->objects.reserve(static_cast<size_t>(items));
        for (uint64_t i = 0; i < items; ++i) {
            objc::Strong<objc_object> item = object(referenceAt(start, i), depth);
            // One failed item discards the whole array.
            if (!item) return nil;
            array->objects.push_back(std::move(item));
        }
        return array;
    }

    objc::Strong<objc_object> dictionary(size_t at, uint8_t info, int depth) {
        uint64_t entries = 0, start = 0;
        // A dictionary has 2 × entries references: every key first, then every value. The bound
        // keeps that doubling from overflowing.
        if (depth > propertyListMaximumNesting || !count(info, at, entries) || entries > tableStart_ / 2 ||
            !references(at, entries * 2, start))
            return nil;
        objc::Strong<NSDictionary> dictionary =
            makeInstance<NSDictionary>(mutableContainers_ ? NSMutableDictionary::cls() : NSDictionary::cls());
        dictionary->entries.reserve(static_cast<size_t>(entries));
        for (uint64_t i = 0; i < entries; ++i) {
            objc::Strong<objc_object> key = object(referenceAt(start, i), depth);
            // Keys must be strings with no NUL character; anything else fails the dictionary.
            if (!NSIsString(key) || static_cast<NSString*>(key.get())->utf8.find('\0') != std::string::npos) return nil;
            // The value for key i is reference `entries + i`.
            objc::Strong<objc_object> value = object(referenceAt(start, entries + i), depth);
            if (!value) return nil;
            dictionary->set(key, value);
        }
        return dictionary;
    }

    // The view does not own the bytes, which must outlive the reader.
    std::string_view bytes_;
    bool mutableContainers_;
    uint8_t offsetSize_ = 0;
    uint8_t referenceSize_ = 0;
    uint64_t objectCount_ = 0;
    size_t tableStart_ = 0;
    // Objects still allowed to be visited; it is set in `read` from the file size.
    size_t budget_ = 0;
};

}  // namespace

// Each call uses a fresh reader; any failure gives nil.
objc::Strong<objc_object> parseBinaryPropertyList(std::string_view bytes, bool mutableContainers) {
    return BinaryReader(bytes, mutableContainers).read();
}

}  // namespace Foundation
